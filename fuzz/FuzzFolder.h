#pragma once

#include <QByteArray>
#include <QString>

// Files for the readers under test: one temporary folder for the whole run, each input
// written over the one before, so a run does not pay for a new folder per input.
namespace FuzzFolder {

// Writes `bytes` to `relative` inside the folder (creating its parent folders) and
// returns the file's path.
QString write(const QString& relative, const QByteArray& bytes);

// The path of `relative` inside the folder, for files the reader itself writes.
QString path(const QString& relative);

} // namespace FuzzFolder
