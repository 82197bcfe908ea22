#pragma once

#include "store/UserDocument.h"
#include "support/Documents.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <initializer_list>

// A user document on disk holding the given children, open for a record module to read and
// change.
struct OpenDocumentTest : ::testing::Test {
    TestFolder dir{false};
    UserDocument doc;

    void write(std::initializer_list<const char*> children) {
        dir.write("User/a.xml", UserXml(children));
        doc.setFileName(dir.file("User/a.xml"));
        doc.open();
    }
};
