#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Readers of the exported files that share no code with their writers.

// Every sheet's cells as the Python xlrd library reads them, sheet after sheet, row after
// row (text cells as text, empty cells as empty texts). On failure `error` tells why.
QList<QList<QStringList>> ReadXlsWithXlrd(const QString& path, QString& error);

// The text of an RTF document's table: cells split at \cell, rows at \row; \uN and the
// escaped characters decoded, the font table and other destinations left out.
QList<QStringList> RtfTableText(const QByteArray& rtf);
