/*
 * Keeps a user's view settings as attributes of the first Config child of the document element, in
 * kNames order. Read returns them as a list indexed by Index. Write changes only attributes whose
 * text differs and reports whether anything changed.
 */
#include "ViewSettings.h"

#include "store/UserDocument.h"

#include <pugixml.hpp>

namespace ViewSettings {

QStringList Read(const UserDocument& document) {
    QStringList values;
    const pugi::xml_node config = document.documentElement().child(kElement);
    for (const char* name : kNames) {
        const pugi::xml_attribute a = config.attribute(name);
        // A gap ends the list, so values after a missing attribute are not read and the positions
        // keep matching Index.
        if (!a) break;
        values.append(QString::fromUtf8(a.value()));
    }
    return values;
}

bool Write(UserDocument& document, const QStringList& values) {
    pugi::xml_node root = document.documentElement();
    pugi::xml_node config = root.child(kElement);
    bool changed = false;
    if (!config) {
        config = root.append_child(kElement);
        changed = true;
    }
    for (size_t i = 0; i < kNames.size(); ++i) {
        // values.value gives an empty string past the list's end, so a list shorter than nine
        // still writes all nine attributes.
        const QByteArray value = StorableXmlText(values.value(static_cast<qsizetype>(i))).toUtf8();
        pugi::xml_attribute a = config.attribute(kNames[i]);
        if (!a)
            a = config.append_attribute(kNames[i]);
        else if (value == a.value())
            continue;
        a.set_value(value.constData());
        changed = true;
    }
    return changed;
}

} // namespace ViewSettings
