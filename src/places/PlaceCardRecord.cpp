#include "PlaceCardRecord.h"

#include "store/UserDocument.h"
#include "store/XmlRecords.h"

bool AddMissingCardFields(UserDocument& document) {
    bool changed = false;
    ForEachElement(document.documentElement(), PlaceCardRecord::kElement, [&](pugi::xml_node n) {
        for (const char* name : {PlaceCardRecord::kTaxId, PlaceCardRecord::kHours})
            if (!n.attribute(name)) {
                n.append_attribute(name) = "";
                changed = true;
            }
    });
    return changed;
}
