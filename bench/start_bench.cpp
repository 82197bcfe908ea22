// The program's start as a user meets it, process and all: launch until the user page is shown
// and idle, then sign-in through the real controls until the ledger table is painted and idle,
// and the process's peak memory, on ledgers of 0 to 100,000 entries.
//
// Each measurement is a fresh process (this program run again with --child) that starts exactly
// as the program does; the parent takes the clock just before it starts the child. Runs of the
// sizes are interleaved and medians reported. --write-xhb=DIR also writes each ledger as a
// HomeBank file, to open the same ledgers there (bench/README.md).
#include "LedgerGenerator.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "platform/QtPlatform.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <pugixml.hpp>
#include <unistd.h>
#include <vector>

namespace {

const QString kUser = QStringLiteral("bench");
// Connection refused at once: the update check at start costs what it costs on a machine
// without the network, the same in every run.
const QByteArray kConfigIni = "[網路設定]\r\n更新網址=http://127.0.0.1:9/Ver.txt\r\n";

qint64 MonotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Lets every pending event, paints included, run.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The process's peak resident memory (ru_maxrss would carry the parent's over exec).
double PeakResidentMB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

// ---- The child: one start, one sign-in ----

int RunChild(int argc, char* argv[], const QString& folder) {
    PrepareProcess();
    QApplication app(argc, argv);
    ConfigureApplication();
    const qint64 t0 = qgetenv("SORVANTA_BENCH_T0").toLongLong();

    QtPlatform platform;
    MainWindow window(folder, platform);
    if (!window.CreateDialogs()) return 2;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 3;
    Settle();
    const qint64 ready = MonotonicNs();

    auto* users = window.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    auto* login = window.findChild<QAction*>(QStringLiteral("UserLogin"));
    auto* grid = window.findChild<QTableView*>(QStringLiteral("StringGrid1"));
    if (!users || !login || !grid) return 4;
    users->setEditText(kUser);
    const qint64 signInStart = MonotonicNs();
    login->trigger();
    grid->viewport()->repaint();
    Settle();
    const qint64 signedIn = MonotonicNs();
    // The folder is named by its number of entries: an empty table there means no sign-in.
    if (grid->model()->rowCount() == 0 && !folder.endsWith(QLatin1String("/0"))) return 5;

    std::printf("%.1f %.1f %.1f\n", double(ready - t0) / 1e6, double(signedIn - signInStart) / 1e6,
                PeakResidentMB());
    std::fflush(stdout);
    // Nothing of the run is saved: the next run starts from the same files.
    _exit(0);
}

// ---- The parent ----

// A program folder with the installation files and one user of `entries` entries.
bool MakeFolder(const QString& folder, int entries) {
    const QString config = folder + QStringLiteral("/Config");
    if (!QDir().mkpath(config) || !QDir().mkpath(folder + QStringLiteral("/User"))) return false;
    const QDir data(QStringLiteral(SORVANTA_DATA "/Config"));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), config + u'/' + name);
    QFile ini(config + QStringLiteral("/Config.ini"));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(kConfigIni) != kConfigIni.size()) return false;
    LedgerRecipe recipe;
    recipe.entryCount = entries;
    QFile user(folder + QStringLiteral("/User/") + kUser + QStringLiteral(".xml"));
    const QByteArray xml = GenerateLedger(recipe);
    return user.open(QIODevice::WriteOnly) && user.write(xml) == xml.size();
}

// The same ledger as a HomeBank file: accounts, payees (places), categories (main and sub
// items) and one operation per entry.
bool WriteXhb(const QString& ledgerPath, const QString& xhbPath) {
    pugi::xml_document in;
    if (!in.load_file(ledgerPath.toLocal8Bit().constData())) return false;
    std::map<std::string, int> accounts, payees, categories;
    auto key = [](std::map<std::string, int>& m, const std::string& name) {
        return m.emplace(name, int(m.size()) + 1).first->second;
    };
    pugi::xml_document out;
    pugi::xml_node hb = out.append_child("homebank");
    hb.append_attribute("v") = "1.4";
    hb.append_attribute("d") = "050600";
    pugi::xml_node props = hb.append_child("properties");
    props.append_attribute("title") = "bench";
    props.append_attribute("curr") = 1;
    pugi::xml_node cur = hb.append_child("cur");
    for (auto [n, v] : {std::pair{"key", "1"},
                        {"flags", "0"},
                        {"iso", "TWD"},
                        {"name", "New Taiwan Dollar"},
                        {"symb", "NT$"},
                        {"syprf", "1"},
                        {"dchar", "."},
                        {"gchar", ","},
                        {"frac", "0"},
                        {"rate", "0"},
                        {"mdate", "0"}})
        cur.append_attribute(n) = v;
    std::vector<pugi::xml_node> ops;
    pugi::xml_document opsDoc; // operations come after every list in the file
    for (pugi::xml_node d : in.document_element().children("Data")) {
        const QDate date =
            QDate::fromString(QString::fromUtf8(d.attribute("日期").value()), QStringLiteral("yyyy/M/d"));
        const int account = key(accounts, d.attribute("帳戶").value());
        const int payee = key(payees, d.attribute("消費地點").value());
        const std::string main = d.attribute("主項目").value();
        const int category = key(categories, main + '\x1f' + d.attribute("次項目").value());
        key(categories, main);
        const bool income = std::string(d.attribute("收支").value()) == "收入";
        pugi::xml_node op = opsDoc.append_child("ope");
        op.append_attribute("date") = qlonglong(date.toJulianDay() - 1721425); // GLib's day count
        op.append_attribute("amount") =
            (income ? "" : std::string("-")).append(d.attribute("金額").value()).c_str();
        op.append_attribute("account") = account;
        op.append_attribute("paymode") = 0;
        op.append_attribute("flags") = 0;
        op.append_attribute("payee") = payee;
        op.append_attribute("category") = category;
        op.append_attribute("wording") = d.attribute("備註").value();
    }
    for (const auto& [name, k] : accounts) {
        pugi::xml_node a = hb.append_child("account");
        a.append_attribute("key") = k;
        a.append_attribute("pos") = k;
        a.append_attribute("type") = 1;
        a.append_attribute("curr") = 1;
        a.append_attribute("name") = name.c_str();
        a.append_attribute("initial") = 0;
    }
    for (const auto& [name, k] : payees) {
        pugi::xml_node p = hb.append_child("pay");
        p.append_attribute("key") = k;
        p.append_attribute("name") = name.c_str();
    }
    for (const auto& [name, k] : categories) {
        pugi::xml_node c = hb.append_child("cat");
        c.append_attribute("key") = k;
        const size_t split = name.find('\x1f');
        if (split != std::string::npos) c.append_attribute("parent") = categories.at(name.substr(0, split));
        c.append_attribute("flags") = 0;
        c.append_attribute("name") = (split == std::string::npos ? name : name.substr(split + 1)).c_str();
    }
    for (pugi::xml_node op : opsDoc.children())
        hb.append_copy(op);
    return out.save_file(xhbPath.toLocal8Bit().constData(), "  ");
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

int RunParent(const QStringList& args) {
    QList<int> sizes = {0, 1000, 10000, 100000};
    int runs = 5;
    QString xhbDir;
    for (const QString& a : args) {
        if (a.startsWith(QLatin1String("--sizes="))) {
            sizes.clear();
            for (const QString& s : a.mid(8).split(u','))
                sizes.append(s.toInt());
        } else if (a.startsWith(QLatin1String("--runs="))) {
            runs = std::max(1, a.mid(7).toInt());
        } else if (a.startsWith(QLatin1String("--write-xhb="))) {
            xhbDir = a.mid(12);
        }
    }
    QTemporaryDir root;
    for (int n : sizes) {
        const QString folder = root.filePath(QString::number(n));
        if (!MakeFolder(folder, n)) {
            std::fprintf(stderr, "start_bench: cannot write the program folder for %d entries\n", n);
            return 1;
        }
        if (!xhbDir.isEmpty() && !WriteXhb(folder + QStringLiteral("/User/bench.xml"),
                                           xhbDir + QStringLiteral("/bench-%1.xhb").arg(n)))
            std::fprintf(stderr, "start_bench: cannot write the HomeBank file for %d entries\n", n);
    }
    struct Figures {
        std::vector<double> launch, signIn, peak;
    };
    QHash<int, Figures> figures;
    for (int r = 0; r < runs; ++r)
        for (int n : sizes) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("SORVANTA_BENCH_T0"), QString::number(MonotonicNs()));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child=") + root.filePath(QString::number(n))});
            if (!child.waitForFinished(120000) || child.exitCode() != 0) {
                std::fprintf(stderr, "start_bench: the run at %d entries failed (exit %d)\n", n,
                             child.exitCode());
                return 1;
            }
            const QStringList f = QString::fromLatin1(child.readAllStandardOutput()).split(u' ');
            if (f.size() < 3) return 1;
            figures[n].launch.push_back(f[0].toDouble());
            figures[n].signIn.push_back(f[1].toDouble());
            figures[n].peak.push_back(f[2].toDouble());
        }
    std::printf("%10s %14s %16s %12s   (medians of %d runs)\n", "entries", "launch ms", "sign-in ms",
                "peak MB", runs);
    for (int n : sizes)
        std::printf("%10d %14.1f %16.1f %12.0f\n", n, Median(figures[n].launch), Median(figures[n].signIn),
                    Median(figures[n].peak));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i)
        if (qstrncmp(argv[i], "--child=", 8) == 0)
            return RunChild(argc, argv, QString::fromLocal8Bit(argv[i] + 8));
    QCoreApplication app(argc, argv);
    return RunParent(app.arguments().mid(1));
}
