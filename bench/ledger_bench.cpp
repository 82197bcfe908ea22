// The ledger's costs as a user meets them (sign-in, reload, add, delete) on ledgers of
// 1,000 to 100,000 entries, beside a floor: the same file read, sorted and saved by the
// plainest code that does the job.
#include "LedgerGenerator.h"
#include "accounts/AccountsController.h"
#include "app/MainWindow.h"
#include "app/UsersController.h"
#include "charts/ChartsController.h"
#include "ledger/LedgerController.h"
#include "platform/Platform.h"
#include "session/Session.h"
#include "store/Users.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <cstdio>
#include <deque>
#include <malloc.h>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The user signed in by every session; Ledgers::document derives that user's document path from
// this name.
const QString kUser = QStringLiteral("測試");
// Each size gets its own folder and master copy. Register repeats these three values as its
// default argument list.
constexpr int kSizes[] = {1000, 10000, 100000};

// Shows nothing and answers questions from a queue (empty = No).
class BenchPlatform : public Platform {
public:
    // Commands that refuse report through here; Command treats any collected message as a refusal.
    void message(const QString& text) override { messages.append(text); }
    // Session::fine skips the benchmark with the first error collected here.
    void error(const QString& text) override { errors.append(text); }
    // Takes answers first in, first out. AccDel queues one true per iteration, so its delete
    // confirmation is answered Yes; any other question gets No.
    bool question(const QString&, const QString&) override {
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<QString> prompt(const QString&) override { return std::nullopt; }
    // Export sets savePath to a file in its temporary folder. Every other benchmark leaves it
    // empty, so each save dialog reads as cancelled.
    std::optional<QString> saveFile(const QString&, const QString&) override { return savePath; }
    // Every modal dialog ends as if cancelled, without being shown.
    int exec(QDialog&) override { return QDialog::Rejected; }
    void open(const QUrl&) override {}
    bool start(const QString&) override { return false; }
    bool download(const QUrl&, const QString&) override { return false; }
    QWidget* createBrowser(QWidget* parent) override {
        auto* w = new QWidget(parent);
        w->setProperty("url", QUrl());
        return w;
    }
    // The clock is fixed, so every run sees the same day: one day after kNewEntry's date and two
    // after each generated ledger's last day.
    QDateTime now() const override { return QDateTime(QDate(2026, 1, 2), QTime(9, 0)); }

    std::deque<bool> answers;
    QStringList errors, messages;
    std::optional<QString> savePath; // the save dialog's answer; none = Cancel
};

// One person's ledger for the small sizes; a family of four for 100,000, so that the
// dates still end about now. Every ledger ends before 2026/01/01.
LedgerRecipe RecipeFor(int entries) {
    LedgerRecipe r;
    r.entryCount = entries;
    // A fixed seed per size keeps each ledger the same from run to run; for example, 10,000
    // entries use seed 11,000.
    r.seed = 1000 + static_cast<uint64_t>(entries);
    // Of kSizes, only 100,000 reaches the 50,000 threshold.
    r.householdSize = entries >= 50000 ? 4 : 1;
    const double perDay = r.householdSize == 1 ? 2.45 : 8.7;
    // Sets the span from the entries per day. For 1,000 entries, 1000 / 2.45 = 408.2, truncated to
    // 408, plus one gives 409 days before 2025/12/31. For 100,000 entries, 100000 / 8.7 = 11494.3,
    // giving 11,495 days back.
    r.firstDay = QDate(2025, 12, 31).addDays(-static_cast<qint64>(entries / perDay) - 1);
    r.lastDay = QDate(2025, 12, 31);
    return r;
}

// Per size: a master copy of the ledger and a program folder (<size>/Config, <size>/User).
class Ledgers {
public:
    // Generates in a child process: the generator's own memory must not show in this
    // process's peak. Call before Qt starts any thread.
    bool create() {
        // The folders and the two configuration files are made in the parent, so the child only
        // generates and writes.
        for (int n : kSizes) {
            QDir root(m_dir.path());
            root.mkpath(QStringLiteral("%1/Config").arg(n));
            root.mkpath(QStringLiteral("%1/User").arg(n));
            for (const char* name : {"Config/Item.txt", "Config/Ver.txt"})
                QFile::copy(QStringLiteral(SORVANTA_DATA "/") + QLatin1String(name),
                            folder(n) + u'/' + QLatin1String(name));
        }
        // The child leaves through _exit, which runs no destructors. Its copy of m_dir therefore
        // never deletes the temporary folder the parent still uses.
        const pid_t child = fork();
        if (child == 0) {
            for (int n : kSizes) {
                const QByteArray bytes = Users::NormalizeDocumentBytes(GenerateLedger(RecipeFor(n)), false);
                QFile f(master(n));
                // A failed open or a short write gives status 1, which makes create return false.
                if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) _exit(1);
            }
            _exit(0);
        }
        int status = 0;
        // Succeeds only if fork worked, the wait returned this child, and the child exited
        // normally with status 0.
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
               WEXITSTATUS(status) == 0;
    }
    QString folder(int n) const { return m_dir.filePath(QString::number(n)); }
    QString master(int n) const { return m_dir.filePath(QStringLiteral("master%1.xml").arg(n)); }
    QString document(int n) const { return Users::UserDocumentPath(folder(n), kUser); }
    // Puts the generated ledger back in place of whatever an earlier benchmark left.
    void restore(int n) const {
        // QFile::copy does not overwrite an existing file, so the document left by an earlier
        // benchmark is removed first.
        QFile::remove(document(n));
        QFile::copy(master(n), document(n));
    }

private:
    // Removed with everything in it when main's Ledgers goes out of scope.
    QTemporaryDir m_dir;
};

// Set in main after create succeeds; each benchmark body dereferences it.
Ledgers* g_ledgers = nullptr;

// A started program on a freshly restored ledger of the benchmark's size.
struct Session {
    // state.range(0) is the size registered by Register. The ledger is restored before MainWindow
    // is built, so the window starts on the generated file.
    explicit Session(benchmark::State& state) : size(static_cast<int>(state.range(0))) {
        g_ledgers->restore(size);
        // platform is declared before window. It is therefore built before the window that takes
        // it and destroyed after it.
        window = std::make_unique<MainWindow>(g_ledgers->folder(size), platform);
        // The editable user box on the login page, which signIn types into.
        userBox = window->findChild<QWidget*>(QStringLiteral("LoginPage"))
                      ->findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    }
    void signIn() {
        // Types the name and runs the login command, as a user would.
        userBox->setEditText(kUser);
        window->users().UserLoginExecute();
    }
    LedgerController& ledger() const { return window->ledger(); }
    // False (and the benchmark skipped) when the program reported an error.
    bool fine(benchmark::State& state) const {
        // Only the first error becomes the skip message. The return value lets callers stop early.
        if (!platform.errors.isEmpty()) state.SkipWithError(platform.errors.first().toUtf8().constData());
        return platform.errors.isEmpty();
    }

    int size;
    BenchPlatform platform;
    std::unique_ptr<MainWindow> window;
    QComboBox* userBox = nullptr;
};

QtMessageHandler g_defaultHandler = nullptr;

// The offscreen platform warns each time a window is shown; that says nothing here.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Drops only the warnings that contain this text and passes all others to the handler that
    // main saved.
    if (text.contains(QLatin1String("propagateSizeHints"))) return;
    g_defaultHandler(type, context, text);
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux, ru_maxrss is in kilobytes: 204,800 becomes 200.0 MB. It is the whole process's
    // peak since start, so earlier benchmarks count too.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// ---- The program ----

void SignIn(benchmark::State& state) {
    // Building the window happens outside the loop and is never timed.
    Session s(state);
    for (auto _ : state) {
        s.signIn();
        // The check, the sign-out and the event processing are untimed, so each iteration times
        // only the sign-in.
        state.PauseTiming();
        const bool in = s.window->session().isSignedIn() && s.ledger().table().rowCount() > 1;
        s.window->users().UserExitExecute();
        // Lets the sign-out's pending events run before the next iteration signs in again.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!in) state.SkipWithError("not signed in");
    }
    s.fine(state);
}

// Signed in, runs `reader` each iteration. The document stays open between commands that
// only read; with `fromFile` it is closed (untimed) first, so the file is parsed each time.
template <class Reader> void ReadEach(benchmark::State& state, Session& s, bool fromFile, Reader reader) {
    // Signs in once, untimed. After a reported error the loop does not run.
    s.signIn();
    if (!s.fine(state)) return;
    for (auto _ : state) {
        if (fromFile) {
            state.PauseTiming();
            // Closing the document makes the next reader parse the file again.
            s.window->session().document().close();
            state.ResumeTiming();
        }
        reader();
    }
    s.fine(state);
}

void Fill(benchmark::State& state, const std::array<QString, 8>& args, bool fromFile) {
    Session s(state);
    ReadEach(state, s, fromFile, [&] { s.ledger().FillLedgerGrid(args); });
}

// All eight arguments empty: no filter.
const std::array<QString, 8> kNoFilter{};
// Only the second argument is set.
const std::array<QString, 8> kMealsOnly{QString(), QStringLiteral("餐飲")};

void FillNoFilter(benchmark::State& state) {
    Fill(state, kNoFilter, false);
}
void FillNoFilterFromFile(benchmark::State& state) {
    Fill(state, kNoFilter, true);
}
void FillOneFilter(benchmark::State& state) {
    Fill(state, kMealsOnly, false);
}
void FillOneFilterFromFile(benchmark::State& state) {
    Fill(state, kMealsOnly, true);
}

// Dated after every generated entry, so it is the table's last row.
const LedgerEntry::Values kNewEntry{
    QStringLiteral("2026/01/01"), QStringLiteral("餐飲"), QStringLiteral("午餐"), QStringLiteral("120"),
    QStringLiteral("自助餐"),     QStringLiteral("支出"), QStringLiteral("現金"), QString()};

void Add(benchmark::State& state) {
    Session s(state);
    s.signIn();
    // Each iteration adds the same entry, so the ledger grows by one per iteration. The next
    // Session restores it.
    for (auto _ : state)
        s.ledger().AddLedgerEntry(kNewEntry);
    s.fine(state);
}

void AccDel(benchmark::State& state) {
    Session s(state);
    s.signIn();
    // The starting row count, compared after the loop to confirm that every added entry was
    // deleted.
    const int rows = s.ledger().table().rowCount();
    for (auto _ : state) {
        state.PauseTiming();
        // Adding, selecting and queueing the Yes answer are untimed. Since kNewEntry sorts last,
        // the table's last row is the new entry.
        s.ledger().AddLedgerEntry(kNewEntry);
        QTableView& grid = s.ledger().grid();
        const int last = s.ledger().table().rowCount() - 1;
        grid.setCurrentIndex(grid.model()->index(last, 0));
        grid.selectRow(last);
        s.platform.answers.push_back(true);
        state.ResumeTiming();
        // Only the delete, with its confirmation, is timed.
        s.ledger().AccDelExecute();
    }
    if (s.fine(state) && s.ledger().table().rowCount() != rows)
        state.SkipWithError("an entry was not deleted");
}

// Spreads the entries over 20 accounts (round robin), as a household with many accounts has.
void UseTwentyAccounts(const QString& document) {
    // Turned into a local 8-bit path with QFile::encodeName, the form that pugixml's file
    // functions take.
    const std::string path = QFile::encodeName(document).toStdString();
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    pugi::xml_node root = doc.document_element();
    // Removes every existing account element before the twenty new ones are added.
    while (pugi::xml_node a = root.child("帳戶"))
        root.remove_child(a);
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("帳戶" + std::to_string(i + 1));
    // Prepending in reverse leaves the twenty account elements at the top of the root, in order
    // from 1 to 20.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        root.prepend_child("帳戶").append_attribute("名稱") = it->c_str();
    size_t i = 0;
    // Round robin: entry i gets names[i % 20], so entry 45 gets names[5].
    for (pugi::xml_node e = root.child("Data"); e; e = e.next_sibling("Data"))
        e.attribute("帳戶").set_value(names[i++ % names.size()].c_str());
    doc.save_file(path.c_str(), "  ");
}

void Summary(benchmark::State& state, bool fromFile) {
    Session s(state);
    // The Session has restored the file, and the rewrite happens before ReadEach signs in, so the
    // sign-in reads the twenty-account ledger.
    UseTwentyAccounts(g_ledgers->document(s.size));
    ReadEach(state, s, fromFile, [&] { s.window->accounts().RefreshAccountSummary(); });
}
void SummaryOpen(benchmark::State& state) {
    Summary(state, false);
}
void SummaryFromFile(benchmark::State& state) {
    Summary(state, true);
}

// ---- The mining page ----

// A command by its action, signed in.
void Command(benchmark::State& state, Session& s, const char* command, bool fromFile) {
    // The command is looked up by its object name; a missing action skips the benchmark.
    QAction* action = s.window->findChild<QAction*>(QString::fromLatin1(command));
    if (!action) {
        state.SkipWithError("no such command");
        return;
    }
    ReadEach(state, s, fromFile, [&] { action->trigger(); });
    // Checked once after every iteration: any message at all counts as a refusal.
    if (!s.platform.messages.isEmpty()) state.SkipWithError("the command refused");
}
// A command of the mining page; the ledger table is reloaded inside it.
void Mining(benchmark::State& state, const char* command, bool fromFile) {
    Session s(state);
    Command(state, s, command, fromFile);
}
void AprioriRun(benchmark::State& state) {
    Mining(state, "AprioriRun", false);
}
void AprioriRunFromFile(benchmark::State& state) {
    Mining(state, "AprioriRun", true);
}
void BaseStat(benchmark::State& state) {
    Mining(state, "BaseStat", false);
}
void BaseStatFromFile(benchmark::State& state) {
    Mining(state, "BaseStat", true);
}

// The ledger table of 100,000 entries saved by an export command.
void Export(benchmark::State& state, const char* command) {
    Session s(state);
    // The folder outlives Command, so every iteration saves to the same path inside it; the path
    // is deleted at the end of Export.
    QTemporaryDir out;
    s.platform.savePath = out.filePath(QStringLiteral("export"));
    Command(state, s, command, false);
}
void ExportCsv(benchmark::State& state) {
    Export(state, "SGtoCSV");
}
void ExportHtml(benchmark::State& state) {
    Export(state, "SGtoHTML");
}
void ExportXls(benchmark::State& state) {
    Export(state, "SGtoXLS");
}
void ExportDoc(benchmark::State& state) {
    Export(state, "SGtoDoc");
}

// The pies by main item over the whole ledger: the table reloaded, then split and summed.
void Pies(benchmark::State& state, bool fromFile) {
    Session s(state);
    ReadEach(state, s, fromFile, [&] { s.window->charts().DrawCategoryPies(1, 4); });
}
void PiesOpen(benchmark::State& state) {
    Pies(state, false);
}
void PiesFromFile(benchmark::State& state) {
    Pies(state, true);
}

// ---- The floor ----

const char* const kColumnAttributes[] = {"日期", "主項目", "次項目", "消費地點",
                                         "金額", "收支",   "帳戶",   "備註"};
using FloorRow = std::array<std::string, 8>;

bool AsNumber(const std::string& s, double& value) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be a number: "120" passes, while "12a" and "" fail.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool AsDate(const std::string& s, int& key) {
    int part[3] = {0, 0, 0};
    size_t i = 0;
    for (int p = 0; p < 3; ++p) {
        const size_t start = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            part[p] = part[p] * 10 + (s[i++] - '0');
        // The year takes 1 to 4 digits, and the month and day 1 or 2 each, separated by '/'.
        if (i == start || i - start > (p == 0 ? 4u : 2u)) return false;
        if (p < 2 && (i >= s.size() || s[i++] != '/')) return false;
    }
    // Any day from 1 to 31 is accepted in any month.
    if (i != s.size() || part[1] < 1 || part[1] > 12 || part[2] < 1 || part[2] > 31) return false;
    // Packs the date so that integer order is calendar order: "2025/12/31" becomes 20251231.
    key = part[0] * 10000 + part[1] * 100 + part[2];
    return true;
}

int CompareCells(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    // Numbers compare by value, so "9" comes before "10", although byte order would put "10"
    // first.
    if (AsNumber(a, x) && AsNumber(b, y)) return (x > y) - (x < y);
    int p = 0, q = 0;
    if (AsDate(a, p) && AsDate(b, q)) return (p > q) - (p < q);
    // When neither reading fits both cells, plain byte comparison decides.
    return a.compare(b);
}

std::string PathOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void FloorParseWalkSort(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // The floor reads the generated ledger, not a file that Add grew.
    g_ledgers->restore(n);
    const std::string path = PathOf(g_ledgers->document(n));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_file(path.c_str())) state.SkipWithError("cannot load");
        std::vector<FloorRow> rows;
        for (pugi::xml_node e = doc.document_element().child("Data"); e; e = e.next_sibling("Data")) {
            FloorRow row;
            for (int c = 0; c < 8; ++c)
                row[c] = e.attribute(kColumnAttributes[c]).value();
            rows.push_back(std::move(row));
        }
        // Sorts by all eight columns from left to right; the first column that differs decides,
        // and equal rows keep their order.
        std::stable_sort(rows.begin(), rows.end(), [](const FloorRow& a, const FloorRow& b) {
            for (int c = 0; c < 8; ++c)
                if (const int r = CompareCells(a[c], b[c])) return r < 0;
            return false;
        });
        // Keeps the rows and the sort from being optimized away.
        benchmark::DoNotOptimize(rows.data());
    }
}

void FloorParseAppendSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    g_ledgers->restore(n);
    const std::string path = PathOf(g_ledgers->document(n));
    // The same values as kNewEntry, written in LedgerEntry::AttributeNames order.
    const char* const values[] = {"2026/01/01", "餐飲", "午餐", "120", "自助餐", "支出", "現金", ""};
    for (auto _ : state) {
        pugi::xml_document doc;
        // Each iteration loads the file saved by the one before, so the file grows by one entry
        // per iteration.
        if (!doc.load_file(path.c_str())) state.SkipWithError("cannot load");
        pugi::xml_node e = doc.document_element().append_child("Data");
        for (int f = 0; f < LedgerEntry::FieldCount; ++f)
            e.append_attribute(LedgerEntry::AttributeNames[f]) = values[f];
        if (!doc.save_file(path.c_str(), "  ")) state.SkipWithError("cannot save");
    }
}

benchmark::internal::Benchmark* Register(const char* name, void (*body)(benchmark::State&),
                                         std::initializer_list<int> sizes = {1000, 10000, 100000}) {
    // The wrapper turns any std::exception into a skipped benchmark and records the memory peak
    // after each run.
    auto* b = benchmark::RegisterBenchmark(name, [body](benchmark::State& state) {
        try {
            body(state);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
        }
        // The process's high-water mark so far: read it after the 100,000-entry
        // runs.
        state.counters["peak_MB"] = PeakMB();
    });
    for (int n : sizes)
        b->Arg(n);
    // One run per size, with times reported in milliseconds.
    return b->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv) {
    // Allocations of 128 KiB or more go to mmap unless NO_MMAP_TUNE is set. This is done before
    // anything large is allocated.
    if (!getenv("NO_MMAP_TUNE")) mallopt(M_MMAP_THRESHOLD, 128 * 1024); // as the program itself does
    // Must be set before QApplication is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    // Any argument that Google Benchmark does not know makes main exit with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Ledgers ledgers;
    // create forks, so it must run before QApplication can start threads.
    if (!ledgers.create()) {
        std::fprintf(stderr, "ledger_bench: cannot write the generated ledgers\n");
        return 1;
    }
    g_ledgers = &ledgers;
    // Installed before QApplication is built, so warnings from its start are filtered too. The
    // previous handler is kept for QuietHandler.
    g_defaultHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);

    Register("BM_SignIn", SignIn);
    Register("BM_FillLedgerGrid_NoFilter", FillNoFilter);
    Register("BM_FillLedgerGrid_NoFilter_FromFile", FillNoFilterFromFile);
    Register("BM_FillLedgerGrid_OneFilter", FillOneFilter);
    Register("BM_FillLedgerGrid_OneFilter_FromFile", FillOneFilterFromFile);
    Register("BM_AddLedgerEntry", Add);
    Register("BM_AccDel", AccDel);
    // The account tree of 100,000 entries over 20 accounts.
    Register("BM_RefreshAccountSummary_20Accounts", SummaryOpen, {100000});
    Register("BM_RefreshAccountSummary_20Accounts_FromFile", SummaryFromFile, {100000});
    // The mining page's reports, each reloading the table of 100,000 entries first.
    Register("BM_AprioriRun", AprioriRun, {100000});
    Register("BM_AprioriRun_FromFile", AprioriRunFromFile, {100000});
    Register("BM_BaseStat", BaseStat, {100000});
    Register("BM_BaseStat_FromFile", BaseStatFromFile, {100000});
    // The table of 100,000 entries saved in each format.
    Register("BM_SGtoCSV", ExportCsv, {100000});
    Register("BM_SGtoHTML", ExportHtml, {100000});
    Register("BM_SGtoXLS", ExportXls, {100000});
    Register("BM_SGtoDoc", ExportDoc, {100000});
    Register("BM_DrawCategoryPies", PiesOpen);
    Register("BM_DrawCategoryPies_FromFile", PiesFromFile);
    Register("BM_Floor_ParseWalkSort", FloorParseWalkSort);
    Register("BM_Floor_ParseAppendSave", FloorParseAppendSave);
    // ledgers stays alive until main returns, after every benchmark has run.
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
