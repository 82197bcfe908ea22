/*
 * Runs the program's process set-up, PrepareProcess, in a forked child for each case. The child
 * sets FC_LANG, LC_ALL and LANG or removes them, and always removes LC_CTYPE. It then sends
 * fontconfig's default languages back over a pipe. The parent reads until the child closes the
 * pipe, waits for it, and splits off a leading "left:" marker. The child adds that marker when
 * FC_LANG is set after set-up even though the case gave none.
 */
#include "app/Startup.h"

#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// fontconfig settles its default language once per process: each case starts the program's
// process set-up in a child of its own, with the environment given, and reports what
// fontconfig took and whether the setting was left behind for programs started later.
struct Outcome {
    std::string languages;
    bool leftInEnvironment = false;
};

Outcome StartWith(const char* fcLang, const char* lcAll, const char* lang) {
    int out[2];
    // If the pipe cannot be made, the outcome has no languages, so every case's comparison fails
    // instead of the test stopping.
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        auto set = [](const char* name, const char* value) {
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        };
        set("FC_LANG", fcLang);
        set("LC_ALL", lcAll);
        set("LC_CTYPE", nullptr);
        set("LANG", lang);
        PrepareProcess();
        // The marker is decided before fontconfig is asked, and only when the case left FC_LANG
        // unset, so a value the user set is never reported as left behind.
        std::string report = std::getenv("FC_LANG") && !fcLang ? "left:" : "";
        FcStrSet* languages = FcGetDefaultLangs();
        FcStrList* list = FcStrListCreate(languages);
        while (FcChar8* l = FcStrListNext(list))
            report += std::string(reinterpret_cast<const char*>(l)) + ' ';
        FcStrListDone(list);
        FcStrSetDestroy(languages);
        (void)!write(out[1], report.data(), report.size());
        // _exit skips the atexit handlers and static destructors copied from the test process.
        _exit(0);
    }
    close(out[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    // Waiting only reaps the child; its exit status is not checked, just the report.
    waitpid(child, &status, 0);
    Outcome o;
    o.leftInEnvironment = report.rfind("left:", 0) == 0;
    // For example "left:ja " gives languages "ja " and leftInEnvironment true. Each language keeps
    // its trailing space, as the expected strings do.
    o.languages = o.leftInEnvironment ? report.substr(5) : report;
    return o;
}

TEST(Startup, ChineseCharactersFallBackToTheProgramsLanguageUnlessTheLocaleHasOne) {
    struct Case {
        const char* what;
        const char *fcLang, *lcAll, *lang;
        const char* languages;
    } cases[] = {
        {"no locale", nullptr, nullptr, nullptr, "zh-tw "},
        {"C locale", nullptr, "C.UTF-8", "C.UTF-8", "zh-tw "},
        {"English locale", nullptr, nullptr, "en_US.UTF-8", "zh-tw "},
        {"Japanese locale", nullptr, nullptr, "ja_JP.UTF-8", "ja "},
        {"LC_ALL decides before LANG", nullptr, "ko_KR.UTF-8", "en_US.UTF-8", "ko "},
        {"the user's own FC_LANG", "zh-cn", nullptr, "en_US.UTF-8", "zh-cn "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = StartWith(c.fcLang, c.lcAll, c.lang);
        EXPECT_EQ(o.languages, c.languages);
        EXPECT_FALSE(o.leftInEnvironment);
    }
}

} // namespace
