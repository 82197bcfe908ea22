#pragma once

#include <QString>

class QFileDevice;

// Why a file could not be read or written, in the program's language. The system's own
// text follows on a second line when it adds something.
namespace FileErrors {

// From the text the system gave ("No space left on device", ...).
QString Reason(const QString& systemText);
QString Reason(const QFileDevice& file);
// A write that stopped before the end with no error of its own: the disk is full or the
// file has reached the size the system allows.
QString ShortWrite();

} // namespace FileErrors

// A text from a file or from the user, cut to fit a message box.
QString ElideForMessage(const QString& text, int maxLength = 100);
