/*
 * Maps a look number to the PanelLook the note panel is painted with. The helper look() turns
 * packed 0xRRGGBB values into colours and fills the nine PanelLook fields in order: name, fill top
 * and bottom, border, caption top and bottom, caption text, text and link.
 */
#include "NoteLooks.h"

namespace {
QColor rgb(unsigned v) {
    // fromRgb ignores the alpha byte, so every look colour is opaque.
    return QColor::fromRgb(v);
}

// Text and link default to a dark grey and a blue, so only the cases that pass their own differ in
// those two colours.
PanelLook look(const char* name, unsigned fillTop, unsigned fillBottom, unsigned border, unsigned captionTop,
               unsigned captionBottom, unsigned captionText, unsigned text = 0x1F1F1F,
               unsigned link = 0x0B5CB8) {
    return {QString::fromLatin1(name), rgb(fillTop),     rgb(fillBottom), rgb(border), rgb(captionTop),
            rgb(captionBottom),        rgb(captionText), rgb(text),       rgb(link)};
}
} // namespace

PanelLook NoteLook(int number) {
    // Numbers 0 to 9 each pick their own look. Any other number, including 10 and negative
    // numbers, falls to the default look.
    switch (number) {
    case 0:
        return look("Office2003Olive", 0xFAFBF2, 0xE2E8CB, 0x8C9E5E, 0xD9E3B4, 0xAFC084, 0x2F3A14, 0x262A1C,
                    0x4E6B12);
    case 1:
        return look("Office2003Classic", 0xFBFAF8, 0xE4E1DA, 0x8A8780, 0xE6E3DC, 0xC3BFB5, 0x202020);
    case 2:
        return look("Office2003Blue", 0xF4F8FE, 0xCFE0F8, 0x3B619C, 0x8DB4EC, 0x3D6DC0, 0xFFFFFF, 0x1A2230,
                    0x1D4FA8);
    case 3:
        return look("Office2003Silver", 0xFAFAFC, 0xDCDCE7, 0x7C7C94, 0xE8E8F0, 0xB2B1C7, 0x2B2B40);
    case 4:
        return look("Office2007Luna", 0xF3F8FE, 0xD7E6F8, 0x8DB2E3, 0xE7F0FC, 0xBCD4F2, 0x15428B);
    case 5:
        return look("Office2007Obsidian", 0x5D6167, 0x3B3E43, 0x1E2023, 0x4A4D52, 0x23252A, 0xFFFFFF,
                    0xF2F2F2, 0x9CCBFF);
    case 6:
        return look("Office2007Silver", 0xFAFBFC, 0xE1E4E9, 0xA3AAB4, 0xF2F3F5, 0xCBD0D8, 0x3B3B3B);
    case 7:
        return look("WindowsXP", 0xFFFFFF, 0xECE9D8, 0x0042C8, 0x3A93FF, 0x0054E3, 0xFFFFFF, 0x1F1F1F,
                    0x0046D5);
    case 8:
        return look("WindowsVista", 0xFFFFFF, 0xE6EDF5, 0x6F88A4, 0x5F7B9B, 0x2C4766, 0xFFFFFF);
    case 9:
        return look("Windows7", 0xFFFFFF, 0xE8F1FB, 0x98B4D8, 0xE4EFFC, 0xC3DBF7, 0x1E395B);
    default:
        return look("Whidbey", 0xFFFFFF, 0xEEEBE1, 0xA09C89, 0xFAF8F2, 0xDCD6C1, 0x3C3A30, 0x1F1F1F,
                    0xB35A00);
    }
}
