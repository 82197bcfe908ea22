/*
 * Test base that builds a program folder, a FakePlatform and a MainWindow over them. start() must
 * run before trigger, child or anything else that uses window, which stays null until then. signIn
 * writes 小明's document, starts, types the name into ComboBox1 and runs the sign-in, requiring that
 * no error was shown. saved() reads the document back from disk for checks, and takeMessages
 * drains the recorded messages.
 */
#pragma once

#include "accounts/AccountsController.h"
#include "app/MainWindow.h"
#include "app/UsersController.h"
#include "session/Session.h"
#include "support/Documents.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QAction>
#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>
#include <pugixml.hpp>

// A program folder, a scripted platform and the main window with its dialogs.
struct AppFixture : ::testing::Test {
    TestFolder dir;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;

    void start() {
        window = std::make_unique<MainWindow>(dir.path(), platform);
        // A failed ASSERT here returns only from start(), not from the test calling it.
        ASSERT_TRUE(window->CreateDialogs());
    }
    // Writes 小明's document with these children, starts and signs in.
    void signIn(std::initializer_list<const char*> children) {
        dir.write("User/小明.xml", UserXml(children));
        start();
        window->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->setEditText(QStringLiteral("小明"));
        window->users().UserLoginExecute();
        // Shows the first recorded error, if any, so a failed sign-in says why.
        ASSERT_TRUE(platform.errors.isEmpty()) << platform.errors.value(0).toStdString();
    }
    void trigger(const char* command) const {
        // Only direct children of the window are searched, so each command must be an action owned
        // by the window itself.
        window->findChild<QAction*>(QString::fromLatin1(command), Qt::FindDirectChildrenOnly)->trigger();
    }
    template <class T> T* child(const char* name, const QObject* scope = nullptr) const {
        // Without a scope the window is searched; a missing child is recorded as a failure and
        // comes back null.
        T* found = (scope ? scope : window.get())->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Child elements of the saved document named `element`, as "value|value|..." in attribute order.
    QStringList saved(const char* element = "Data") const {
        pugi::xml_document doc;
        const QByteArray bytes = dir.read("User/小明.xml");
        // An unparsable file is recorded as a failure and gives an empty list.
        EXPECT_TRUE(doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())));
        QStringList out;
        // Only direct children of the document element with this name are listed, one string per
        // element.
        for (pugi::xml_node n : doc.document_element().children(element)) {
            QStringList values;
            for (pugi::xml_attribute a : n.attributes())
                values.append(QString::fromUtf8(a.value()));
            out.append(values.join(u'|'));
        }
        return out;
    }
    QStringList takeMessages() {
        QStringList m = platform.messages;
        platform.messages.clear();
        return m;
    }
};
