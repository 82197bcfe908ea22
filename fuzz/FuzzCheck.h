#pragma once

#include <QString>

// Aborts, so the fuzzer keeps the input, when text the program wrote reads back otherwise;
// the report shows the UTF-16 code units where the two first differ.
void CheckReadsBack(const char* what, const QString& written, const QString& read);

// Aborts with the message.
[[noreturn]] void Fail(const char* what);
