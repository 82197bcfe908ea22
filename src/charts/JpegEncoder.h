#pragma once

#include <QByteArray>

// A JPEG file of an RGB picture: `rgb` holds `height` rows of `width` pixels, three bytes
// each (red, green, blue), rows `stride` bytes apart. Throws AppError when libjpeg fails.
QByteArray EncodeJpeg(const unsigned char* rgb, int width, int height, int stride, int quality);
