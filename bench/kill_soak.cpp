// Kills a save of a 100,000-entry user document at random moments and checks after each
// kill that the document is whole: it parses, and its bytes are exactly the version before
// the save or the version the save meant to write. Whatever a kill leaves in User/ is
// counted and removed; none of it may look like a user's document.
//
//     kill_soak [--rounds=N] [--seed=S] [--dir=FOLDER]
#include "LedgerGenerator.h"
#include "ledger/LedgerEntry.h"
#include "store/AppError.h"
#include "store/UserDocument.h"
#include "store/Users.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user whose document path Users::UserDocumentPath gives; the side copy uses the same name in
// its own folder.
const QString kUser = QStringLiteral("測試");

// The options UserDocument::open parses with.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

struct Options {
    int rounds = 500;
    uint64_t seed = 20260102;
    QString dir; // where the program folder is made; the system's temporary folder if empty
};

// Each argument must carry one of the three prefixes. An unknown argument, a bad number or fewer
// than one round prints usage and fails; with no arguments the defaults stand.
bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        bool ok = true;
        // mid(9) skips the nine characters of the rounds prefix, and mid(7) and mid(6) skip the
        // other two.
        if (a.startsWith(QLatin1String("--rounds=")))
            o.rounds = a.mid(9).toInt(&ok);
        else if (a.startsWith(QLatin1String("--seed=")))
            o.seed = a.mid(7).toULongLong(&ok);
        else if (a.startsWith(QLatin1String("--dir=")))
            o.dir = a.mid(6);
        else
            ok = false;
        if (!ok || o.rounds < 1) {
            std::fprintf(stderr, "usage: %s [--rounds=N] [--seed=S] [--dir=FOLDER]\n", argv[0]);
            return false;
        }
    }
    return true;
}

// The 100,000-entry ledger of ledger_bench: a family of four, ending on 2025/12/31.
LedgerRecipe Recipe() {
    LedgerRecipe r;
    r.entryCount = 100000;
    r.seed = 1000 + 100000;
    r.householdSize = 4;
    // The cast truncates 100000 / 8.7 to 11494, so the first day is 11,495 days before the last.
    // Generation ends at whichever comes first, the entry count or the last day.
    r.firstDay = QDate(2025, 12, 31).addDays(-static_cast<qint64>(100000 / 8.7) - 1);
    r.lastDay = QDate(2025, 12, 31);
    return r;
}

// A different entry each round; the remark's ASCII comma is stored as the full-width one.
LedgerEntry::Values ValuesFor(int round) {
    // Dated 2026/01/01 plus round days. Amounts run from 60 to 999; round 3 gives 60 + 111 = 171.
    return {QDate(2026, 1, 1).addDays(round).toString(QStringLiteral("yyyy/MM/dd")),
            QStringLiteral("餐飲"),
            round % 2 ? QStringLiteral("午餐") : QStringLiteral("晚餐"),
            QString::number(60 + (round * 37) % 940),
            QStringLiteral("自助餐"),
            QStringLiteral("支出"),
            round % 3 ? QStringLiteral("現金") : QStringLiteral("悠遊卡"),
            QStringLiteral("第 %1 輪,測試").arg(round)};
}

// How far the child got; shared with the parent, which reads it after the kill.
enum Phase : int { Started, Opened, Saving, Saved, PhaseCount };
// Indexed by Phase, so the names must stay in the order of the enumerators.
const char* const kPhaseNames[PhaseCount] = {"while reading", "while changing", "while saving",
                                             "after the save"};

// The change each round makes, as a command makes it.
void AppendAndSave(const QString& path, const LedgerEntry::Values& values, std::atomic<int>* phase) {
    UserDocument doc;
    doc.setFileName(path);
    doc.open();
    if (phase) phase->store(Opened);
    LedgerEntry::Append(doc, values);
    doc.setVersionAndEncoding();
    if (phase) phase->store(Saving);
    doc.save();
    if (phase) phase->store(Saved);
}

// Runs AppendAndSave in a child that exits with 0 when it saved.
pid_t StartSave(const QString& path, const LedgerEntry::Values& values, std::atomic<int>* phase) {
    // Reset before the fork, so the parent never reads the previous round's phase.
    phase->store(Started);
    const pid_t child = fork();
    // The child leaves only through _exit: 0 on success, 2 on AppError, 3 on anything else. It
    // never returns into main's loop and skips the exit handlers.
    if (child == 0) {
        try {
            AppendAndSave(path, values, phase);
        } catch (const AppError& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            _exit(2);
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    return child;
}

// Returns nullopt when the file cannot be opened, so a missing or unreadable document differs from
// an empty one.
std::optional<QByteArray> ReadAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The bytes the round's save should write: the same change saved to a side file.
QByteArray NewVersion(const QString& sidePath, const QByteArray& old, const LedgerEntry::Values& values) {
    // Writes the current version to the side file and applies the same change in this process,
    // giving the exact bytes a finished save should leave. An empty result means a write or a read
    // failed.
    if (!WriteAll(sidePath, old)) return {};
    AppendAndSave(sidePath, values, nullptr);
    return ReadAll(sidePath).value_or(QByteArray());
}

// Empty when the bytes parse as a document with a root element, else what is wrong.
QString ParseProblem(const QByteArray& bytes) {
    pugi::xml_document doc;
    // Parses with the same options the document's own open uses, so passing here means the
    // document would load.
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), kParseOptions, pugi::encoding_auto);
    // Reports pugixml's description plus the byte offset where parsing stopped.
    if (!r) return QStringLiteral("%1 at byte %2").arg(QString::fromUtf8(r.description())).arg(r.offset);
    if (!doc.document_element()) return QStringLiteral("no root element");
    return {};
}

qsizetype FirstDifference(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    // When one array is a prefix of the other, the result is the shorter length.
    return n;
}

void SleepMicroseconds(long us) {
    timespec t{us / 1000000, (us % 1000000) * 1000};
    // clock_nanosleep returns the error code itself rather than setting errno; on EINTR the
    // remaining time written into t resumes the sleep.
    while (clock_nanosleep(CLOCK_MONOTONIC, 0, &t, &t) == EINTR) {
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    QElapsedTimer total;
    total.start();

    // The folder is removed on exit unless a broken document was kept.
    QTemporaryDir tmp(options.dir.isEmpty() ? QDir::tempPath() + QStringLiteral("/kill_soak-XXXXXX")
                                            : options.dir + QStringLiteral("/kill_soak-XXXXXX"));
    if (!tmp.isValid()) {
        std::fprintf(stderr, "cannot make a temporary folder: %s\n", qPrintable(tmp.errorString()));
        return 2;
    }
    const QString programFolder = tmp.filePath(QStringLiteral("program"));
    const QString userFolder = programFolder + QStringLiteral("/User");
    const QString sideFolder = tmp.filePath(QStringLiteral("side"));
    QDir().mkpath(programFolder + QStringLiteral("/Config"));
    QDir().mkpath(userFolder);
    QDir().mkpath(sideFolder);
    // The document sits in program/User/; the side files sit outside User/, so they never count as
    // leftovers.
    const QString document = Users::UserDocumentPath(programFolder, kUser);
    const QString side = sideFolder + u'/' + kUser + QStringLiteral(".xml");
    const QString brokenFolder = tmp.filePath(QStringLiteral("broken"));

    // old always holds exactly the bytes last written to the document, which every check compares
    // against.
    QByteArray old = Users::NormalizeDocumentBytes(GenerateLedger(Recipe()), false);
    if (!WriteAll(document, old)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(document));
        return 2;
    }

    // Anonymous shared memory stays shared across fork, so the child's phase stores are visible to
    // the parent; placement new constructs the atomic in it.
    auto* phase = static_cast<std::atomic<int>*>(
        mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (phase == MAP_FAILED) return 2;
    new (phase) std::atomic<int>(Started);

    // How long a whole save takes, from fork to exit, on a side copy (after one untimed
    // run, so that the file cache and the allocator are warm).
    long boundUs = 0;
    try {
        // An untimed run warms up first; the side file is then reset to the old bytes so the timed
        // save does the same work.
        NewVersion(side, old, ValuesFor(0));
        if (!WriteAll(side, old)) return 2;
        QElapsedTimer t;
        t.start();
        const pid_t child = StartSave(side, ValuesFor(0), phase);
        int status = 0;
        // A failed fork or wait, a signal or a non-zero exit aborts the run, because no bound
        // could be derived.
        if (child <= 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "the timing save failed\n");
            return 2;
        }
        const long saveUs = static_cast<long>(t.nsecsElapsed() / 1000);
        // The kill window is the save time plus a quarter: a 40 ms save gives waits of 0 to 50 ms,
        // so most kills land inside a save and about a fifth come after it.
        boundUs = saveUs + saveUs / 4;
        std::printf("document: %lld bytes, %d entries; a whole save (open, append, save) takes %.1f ms; "
                    "kills come within %.1f ms\n",
                    static_cast<long long>(old.size()), Recipe().entryCount, saveUs / 1000.0, boundUs / 1000.0);
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    std::fflush(stdout);

    // Seeded from --seed, so the sequence of waits repeats; where each wait falls within a save
    // still depends on the machine's speed.
    std::mt19937_64 random(options.seed);
    std::uniform_int_distribution<long> waitUs(0, boundUs);
    int killed = 0, finished = 0, broken = 0, oldKept = 0, newWritten = 0, leftovers = 0, listed = 0;
    int lostSaves = 0, failedSaves = 0;
    int killedIn[PhaseCount] = {};

    for (int round = 1; round <= options.rounds; ++round) {
        const LedgerEntry::Values values = ValuesFor(round);
        QByteArray next;
        try {
            // Computed before the killed save, from the current old, so each round has exactly two
            // acceptable results.
            next = NewVersion(side, old, values);
        } catch (const AppError& e) {
            std::fprintf(stderr, "round %d: the side save failed: %s\n", round, e.what());
            return 2;
        }
        // An empty or unchanged result would make the old and new versions impossible to tell
        // apart, so the run stops.
        if (next.isEmpty() || next == old) {
            std::fprintf(stderr, "round %d: the side save changed nothing\n", round);
            return 2;
        }

        const long wait = waitUs(random);
        const pid_t child = StartSave(document, values, phase);
        if (child < 0) {
            std::perror("fork");
            return 2;
        }
        SleepMicroseconds(wait);
        int status = 0;
        // WNOHANG reaps a child that has already exited; otherwise the child is killed and then
        // waited for.
        pid_t reaped = waitpid(child, &status, WNOHANG);
        if (reaped == 0) {
            kill(child, SIGKILL);
            reaped = waitpid(child, &status, 0);
        }
        if (reaped != child) {
            std::perror("waitpid");
            return 2;
        }
        // A child that exited just before the signal counts as finished.
        const bool done = WIFEXITED(status);
        if (done) {
            ++finished;
            if (WEXITSTATUS(status) != 0) {
                ++failedSaves;
                std::printf("round %d: the save failed (exit %d)\n", round, WEXITSTATUS(status));
            }
        } else {
            ++killed;
            // Clamped so that an out-of-range value in shared memory cannot index past killedIn.
            ++killedIn[std::clamp(phase->load(), 0, PhaseCount - 1)];
        }

        // The checks run in order (readable, parses, equal to one of the two versions), and the
        // first failure becomes the problem.
        const std::optional<QByteArray> now = ReadAll(document);
        QString problem;
        if (!now)
            problem = QStringLiteral("the document cannot be read (%1)")
                          .arg(QFileInfo::exists(document) ? QStringLiteral("unreadable") : QStringLiteral("missing"));
        else if (const QString p = ParseProblem(*now); !p.isEmpty())
            problem = QStringLiteral("does not parse: %1").arg(p);
        else if (*now != old && *now != next)
            problem = QStringLiteral("neither version: %1 bytes (old %2, new %3), first differs from old at %4, "
                                     "from new at %5")
                          .arg(now->size())
                          .arg(old.size())
                          .arg(next.size())
                          .arg(FirstDifference(*now, old))
                          .arg(FirstDifference(*now, next));
        if (!problem.isEmpty()) {
            ++broken;
            QDir().mkpath(brokenFolder);
            const QString keep = brokenFolder + QStringLiteral("/round%1.xml").arg(round);
            if (now) WriteAll(keep, *now);
            std::printf("round %d: BROKEN (%s, phase %d): %s; kept as %s\n", round, done ? "finished" : "killed",
                        phase->load(), qPrintable(problem), qPrintable(keep));
            // Keeping the temporary folder preserves the broken copy after the run; the old bytes
            // are restored so later rounds start from a known version.
            tmp.setAutoRemove(false);
            WriteAll(document, old); // go on from the old version
        } else if (*now == next) {
            ++newWritten;
            // The new version becomes the base for the next round's expected bytes.
            old = next;
        } else {
            ++oldKept;
            // The old version is acceptable after a kill, but a child that exited 0 claimed a save
            // that is not on disk.
            if (done && WEXITSTATUS(status) == 0) {
                ++lostSaves;
                std::printf("round %d: the save finished but the old version is still there\n", round);
            }
        }

        const QString self = QFileInfo(document).absoluteFilePath();
        // Anything else ScanUserFiles reports is a leftover that would appear as a user.
        for (const QString& f : Users::ScanUserFiles(userFolder)) {
            if (QFileInfo(f).absoluteFilePath() == self) continue;
            ++listed;
            std::printf("round %d: listed as a user: %s\n", round, qPrintable(QFileInfo(f).fileName()));
        }
        // Every other entry in User/, hidden and system ones included, is counted and removed, so
        // each round starts with only the document.
        const QFileInfoList files =
            QDir(userFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& f : files) {
            if (f.absoluteFilePath() == self) continue;
            ++leftovers;
            if (!QFile::remove(f.absoluteFilePath())) {
                std::printf("round %d: cannot remove %s\n", round, qPrintable(f.fileName()));
                return 2;
            }
        }
        // Progress every 50 rounds, flushed so it appears even when output is piped.
        if (round % 50 == 0) {
            std::printf("... %d rounds\n", round);
            std::fflush(stdout);
        }
    }

    std::printf("\nrounds:                     %d (seed %llu)\n", options.rounds,
                static_cast<unsigned long long>(options.seed));
    std::printf("killed mid-save:            %d (", killed);
    for (int p = 0; p < PhaseCount; ++p)
        std::printf("%s%s %d", p ? ", " : "", kPhaseNames[p], killedIn[p]);
    std::printf(")\n");
    std::printf("finished before the kill:   %d\n", finished);
    std::printf("broken documents:           %d\n", broken);
    std::printf("old kept:                   %d\n", oldKept);
    std::printf("new written:                %d\n", newWritten);
    std::printf("leftover temporary files:   %d (listed as users: %d)\n", leftovers, listed);
    if (failedSaves || lostSaves)
        std::printf("failed saves:               %d; finished saves not written: %d\n", failedSaves, lostSaves);
    std::printf("total time:                 %.1f s\n", total.elapsed() / 1000.0);
    if (broken) std::printf("broken documents kept in %s\n", qPrintable(brokenFolder));
    // Leftover files alone do not fail the run; broken documents, files listed as users, failed
    // saves and lost saves do.
    return broken || listed || failedSaves || lostSaves ? 1 : 0;
}
