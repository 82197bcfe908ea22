/*
 * Keeps the text and its UTF-8 bytes, so what() points at storage the object owns.
 */
#include "AppError.h"

AppError::AppError(QString text) : m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

const char* AppError::what() const noexcept {
    return m_utf8.constData();
}
