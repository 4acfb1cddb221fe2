// Binding to the driver library at run time. What the loader can find is fixed when the process starts
// (LD_LIBRARY_PATH is read only then), so each situation is its own run: MORVEX_DRIVER_CASE names it
// and selects the test functions whose names start with it (see main). tests/driver_stubs registers
// the runs with a stand-in library on the search path; the plain run is "absent".
#include "driver/LLDrenlo.h"
#include "driver/LibraryLocationCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <memory>

using namespace LLDrenlo;

namespace {

// What BindDriverLibrary asked the loader for; every request is passed on to dlopen.
struct OpenerLog {
    int calls = 0;
    QByteArray file;
    int flags = 0;
    QByteArray loadInstead; // when set, this file is loaded in place of the one asked for
    bool fail = false;      // when set, loading fails
};
OpenerLog openerLog;

void* recordingOpener(const char* file, int flags) {
    ++openerLog.calls;
    openerLog.file = file;
    openerLog.flags = flags;
    if (openerLog.fail)
        return nullptr;
    return dlopen(openerLog.loadInstead.isEmpty() ? file : openerLog.loadInstead.constData(), flags);
}

struct HandleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};
using LibraryHandle = std::unique_ptr<void, HandleCloser>;

// The library called libdrenlo.so as the process has it now, without loading it: null if not loaded.
LibraryHandle residentDriverLibrary() {
    return LibraryHandle(dlopen(DriverLibraryName, RTLD_NOW | RTLD_NOLOAD));
}

bool isResident(const QString& file) {
    return LibraryHandle(dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_NOLOAD)) != nullptr;
}

// Canonical folder of the file the loader took for library.
QString loadedFolder(void* library) {
    link_map* map = nullptr;
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0)
        return {};
    return QFileInfo(QFile::decodeName(map->l_name)).canonicalPath();
}

// How many times a stand-in library was really loaded in this process (its initialiser counts).
int standInLoads() {
    return qEnvironmentVariableIntValue("MORVEX_DRENLO_STUB_LOADS");
}

QString fullStandIn() {
    return qEnvironmentVariable("MORVEX_DRENLO_FULL_STUB");
}

void setStandInCardCount(int32_t count) {
    const LibraryHandle library = residentDriverLibrary();
    QVERIFY(library);
    const auto setCount = reinterpret_cast<void (*)(int32_t)>(dlsym(library.get(), "DrenloStubSetCardCount"));
    QVERIFY(setCount);
    setCount(count);
}

struct Reference {
    const char* name;
    void* address;
};

QList<Reference> references() {
    return {
#define REFERENCE_OF(name) Reference{#name, reinterpret_cast<void*>(LLDrenlo::name)},
        LLDRENLO_ENTRY_POINTS(REFERENCE_OF)
#undef REFERENCE_OF
    };
}

QList<void*> addresses(const QList<Reference>& list) {
    QList<void*> result;
    for (const Reference& reference : list)
        result << reference.address;
    return result;
}

void verifyNothingBound() {
    QVERIFY(!DriverLibraryBound);
    for (const Reference& reference : references())
        QVERIFY2(reference.address == nullptr, reference.name);
}

// Routes what is written to standard error (descriptor 2) into a file while it lives.
class StderrCapture {
  public:
    StderrCapture() {
        std::fflush(stderr);
        if (file.open())
            saved = dup(STDERR_FILENO);
        if (saved >= 0)
            dup2(file.handle(), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    bool isCapturing() const { return saved >= 0; }
    QByteArray finish() {
        restore();
        file.seek(0);
        return file.readAll();
    }

  private:
    void restore() {
        if (saved < 0)
            return;
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        saved = -1;
    }
    QTemporaryFile file;
    int saved = -1;
};

// A fresh working directory for one test: the files, folders and links a case needs are made
// in it, then it is made current (cleanup() goes back to where the test started).
class WorkingFolder {
  public:
    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }
    bool makeFolder(const QString& name) const { return QDir().mkpath(dir.filePath(name)); }
    bool link(const QString& target, const QString& name) const {
        return QFile::link(target, dir.filePath(name));
    }
    // Copies file as name into a folder of the working directory ("" or "." is the directory itself).
    bool copy(const QString& file, const QString& folder, const QString& name) const {
        return QFile::copy(file, QDir(dir.filePath(folder)).filePath(name));
    }
    bool enter() const { return QDir::setCurrent(dir.path()); }

  private:
    QTemporaryDir dir;
};

} // namespace

class TestDriverBinding : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void absent_bindingFindsNothingAndTriesAgain();
    void absent_fileLocationIsJudgedAgainstWorkingDirectory_data();
    void absent_fileLocationIsJudgedAgainstWorkingDirectory();

    void full_bindsEveryEntryPointAndLoadsOnce();
    void full_getNumCardsReportsTheCount_data();
    void full_getNumCardsReportsTheCount();
    void full_fileTakenFromWorkingDirectoryIsNotUsed_data();
    void full_fileTakenFromWorkingDirectoryIsNotUsed();

    void partial_bindingStaysIncompleteAndIsRetried();
    void partial_failedLoadKeepsTheReferences();

    void unsafePath_libraryInWorkingDirectoryIsNotLoaded();

    void cwdOnPath_libraryInWorkingDirectoryIsNotUsed();

  private:
    QString startDirectory = QDir::currentPath();
};

void TestDriverBinding::init() {
    ResetDriverBindingForTests();
    openerLog = {};
    SetLibraryOpenerForTests(&recordingOpener);
}

void TestDriverBinding::cleanup() {
    SetLibraryOpenerForTests(nullptr);
    ResetDriverBindingForTests();
    QDir::setCurrent(startDirectory);
}

void TestDriverBinding::absent_bindingFindsNothingAndTriesAgain() {
    QVERIFY2(LibraryLocationCheck::loaderSearchIsAbsolute(),
             "this run needs a library search path of absolute directories");
    QVERIFY2(!residentDriverLibrary(), "a libdrenlo.so is loaded already");

    StderrCapture capture;
    QVERIFY(capture.isCapturing());
    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    QCOMPARE(openerLog.file, QByteArray("libdrenlo.so"));
    QCOMPARE(openerLog.flags, RTLD_NOW | RTLD_LOCAL);
    verifyNothingBound();

    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 2);
    verifyNothingBound();
    QCOMPARE(capture.finish(), QByteArray());
}

void TestDriverBinding::absent_fileLocationIsJudgedAgainstWorkingDirectory_data() {
    QTest::addColumn<QString>("path"); // {wd}: the working directory; {other}: another folder
    QTest::addColumn<bool>("outside");

    QTest::newRow("empty") << "" << false;
    QTest::newRow("bare name") << "libdrenlo.so" << false;
    QTest::newRow("relative to working directory") << "./libdrenlo.so" << false;
    QTest::newRow("relative subfolder") << "sub/libdrenlo.so" << false;
    QTest::newRow("absolute in working directory") << "{wd}/libdrenlo.so" << false;
    QTest::newRow("working directory through link") << "{wd}/link/libdrenlo.so" << false;
    QTest::newRow("working directory through ..") << "{wd}/sub/../libdrenlo.so" << false;
    QTest::newRow("subfolder of working directory") << "{wd}/sub/libdrenlo.so" << true;
    QTest::newRow("parent of working directory") << "{wd}/../libdrenlo.so" << true;
    QTest::newRow("another folder") << "{other}/libdrenlo.so" << true;
    QTest::newRow("link to another folder") << "{wd}/away/libdrenlo.so" << true;
}

void TestDriverBinding::absent_fileLocationIsJudgedAgainstWorkingDirectory() {
    QFETCH(QString, path);
    QFETCH(bool, outside);

    WorkingFolder working;
    QTemporaryDir other;
    QVERIFY(working.isValid() && other.isValid());
    QVERIFY(working.makeFolder("sub"));
    QVERIFY(working.link(working.path(), "link"));
    QVERIFY(working.link(other.path(), "away"));
    QVERIFY(working.enter());

    path.replace("{wd}", working.path()).replace("{other}", other.path());
    QCOMPARE(LibraryLocationCheck::isOutsideWorkingDirectory(QFile::encodeName(path).toStdString()), outside);
}

void TestDriverBinding::full_bindsEveryEntryPointAndLoadsOnce() {
    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    QCOMPARE(openerLog.file, QByteArray("libdrenlo.so"));
    QCOMPARE(openerLog.flags, RTLD_NOW | RTLD_LOCAL);
    QVERIFY(DriverLibraryBound);

    // Still loaded although no handle was kept, and each reference is the entry point of its name.
    const LibraryHandle library = residentDriverLibrary();
    QVERIFY(library);
    QCOMPARE(loadedFolder(library.get()), QFileInfo(fullStandIn()).canonicalPath());
    const QList<Reference> bound = references();
    for (const Reference& reference : bound)
        QVERIFY2(reference.address != nullptr && reference.address == dlsym(library.get(), reference.name),
                 reference.name);

    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    QVERIFY(DriverLibraryBound);
    QCOMPARE(addresses(references()), addresses(bound));
}

void TestDriverBinding::full_getNumCardsReportsTheCount_data() {
    QTest::addColumn<int32_t>("count");
    QTest::newRow("none") << int32_t{0};
    QTest::newRow("one") << int32_t{1};
    QTest::newRow("several") << int32_t{4};
    QTest::newRow("negative") << int32_t{-1};
    QTest::newRow("largest") << int32_t{INT32_MAX};
    QTest::newRow("smallest") << int32_t{INT32_MIN};
}

void TestDriverBinding::full_getNumCardsReportsTheCount() {
    QFETCH(int32_t, count);
    BindDriverLibrary();
    QVERIFY(DriverLibraryBound);
    setStandInCardCount(count);
    QCOMPARE(GetNumCards(), count);
}

void TestDriverBinding::full_fileTakenFromWorkingDirectoryIsNotUsed_data() {
    QTest::addColumn<QString>("file"); // what the loader is made to load; {wd}: the working directory
    QTest::addColumn<bool>("used");
    QTest::newRow("by relative path") << "./libdrenlo.so" << false;
    QTest::newRow("by absolute path in working directory") << "{wd}/libdrenlo.so" << false;
    QTest::newRow("through a link to the working directory") << "{wd}/link/libdrenlo.so" << false;
    QTest::newRow("from elsewhere") << "{full}" << true;
}

// However the loader came to it, a library file in the working directory is let go again.
void TestDriverBinding::full_fileTakenFromWorkingDirectoryIsNotUsed() {
    QFETCH(QString, file);
    QFETCH(bool, used);

    WorkingFolder working;
    QVERIFY(working.isValid());
    const QString copy = working.filePath("libdrenlo.so");
    QVERIFY(working.copy(fullStandIn(), ".", "libdrenlo.so"));
    QVERIFY(working.link(working.path(), "link"));
    QVERIFY(working.enter());
    file.replace("{wd}", working.path()).replace("{full}", fullStandIn());
    openerLog.loadInstead = QFile::encodeName(file);

    const int loadsBefore = standInLoads();
    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    QCOMPARE(DriverLibraryBound, used);
    if (used)
        return;
    QCOMPARE(standInLoads(), loadsBefore + 1); // the loader did take the copy,
    QVERIFY(!isResident(copy));                // and it was unloaded again
    verifyNothingBound();
}

void TestDriverBinding::partial_bindingStaysIncompleteAndIsRetried() {
    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    QVERIFY(!DriverLibraryBound);

    // Only the missing entry point is null; the ones looked up after it were still bound.
    const QList<Reference> bound = references();
    for (const Reference& reference : bound)
        QVERIFY2((reference.address == nullptr) == (qstrcmp(reference.name, "WDGPet") == 0), reference.name);
    setStandInCardCount(3);
    QVERIFY(GetNumCards != nullptr);
    QCOMPARE(GetNumCards(), 3);

    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 2);
    QVERIFY(!DriverLibraryBound);
    QCOMPARE(addresses(references()), addresses(bound));
    QCOMPARE(GetNumCards(), 3);
}

void TestDriverBinding::partial_failedLoadKeepsTheReferences() {
    BindDriverLibrary();
    QVERIFY(GetNumCards != nullptr);
    const QList<void*> bound = addresses(references());

    openerLog.fail = true;
    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 2);
    QVERIFY(!DriverLibraryBound);
    QCOMPARE(addresses(references()), bound);
}

// LD_LIBRARY_PATH has an empty or relative element ahead of the folder of a complete library.
void TestDriverBinding::unsafePath_libraryInWorkingDirectoryIsNotLoaded() {
    WorkingFolder working;
    QVERIFY(working.isValid());
    int copies = 0;
    for (const QString& element : qEnvironmentVariable("LD_LIBRARY_PATH").split(':')) {
        if (element.startsWith('/'))
            continue;
        QVERIFY(working.makeFolder(element));
        QVERIFY(working.copy(fullStandIn(), element, "libdrenlo.so"));
        ++copies;
    }
    QVERIFY2(copies > 0, "this run needs an empty or relative element in LD_LIBRARY_PATH");
    QVERIFY(working.enter());

    BindDriverLibrary();
    verifyNothingBound();
    QCOMPARE(standInLoads(), 0);
    QVERIFY(!residentDriverLibrary());

    // Loading as BindDriverLibrary would have, the loader takes the copy below the working directory.
    const LibraryHandle library(dlopen(DriverLibraryName, RTLD_NOW | RTLD_LOCAL));
    QVERIFY(library);
    QCOMPARE(standInLoads(), 1);
    const QString folder = loadedFolder(library.get());
    const QString workingFolder = QFileInfo(working.path()).canonicalFilePath();
    QVERIFY2(folder == workingFolder || folder.startsWith(workingFolder + '/'), qPrintable(folder));
}

// The working directory itself is an absolute element of LD_LIBRARY_PATH and holds a complete library.
void TestDriverBinding::cwdOnPath_libraryInWorkingDirectoryIsNotUsed() {
    QVERIFY(QFileInfo::exists("libdrenlo.so"));
    QVERIFY(QFileInfo(qEnvironmentVariable("LD_LIBRARY_PATH")).canonicalFilePath() ==
            QFileInfo(".").canonicalFilePath());

    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 1);
    verifyNothingBound();
    QCOMPARE(standInLoads(), 1); // the loader took it; it was let go unused
    QVERIFY(!residentDriverLibrary());

    BindDriverLibrary();
    QCOMPARE(openerLog.calls, 2);
    verifyNothingBound();
}

// Runs the test functions of the case named by MORVEX_DRIVER_CASE (default "absent"): those whose name
// starts with the case and an underscore.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    TestDriverBinding test;
    const QByteArray prefix = qEnvironmentVariable("MORVEX_DRIVER_CASE", "absent").toLatin1() + '_';
    QStringList arguments = app.arguments();
    const QMetaObject* meta = test.metaObject();
    bool found = false;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QByteArray name = meta->method(i).name();
        if (name.startsWith(prefix) && !name.endsWith("_data")) {
            arguments << QString::fromLatin1(name);
            found = true;
        }
    }
    if (!found) {
        std::fprintf(stderr, "No test functions for MORVEX_DRIVER_CASE=%s\n", prefix.chopped(1).constData());
        return 2;
    }
    return QTest::qExec(&test, arguments);
}

#include "tst_driver_binding.moc"
