#include "app/WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace whole_file {

namespace {

QString cannotWrite(const QString& path, const QString& reason) {
    return QCoreApplication::translate("WholeFile", "cannot write %1: %2").arg(path, reason);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes and removes the temporary file unless released.
class Temporary {
  public:
    explicit Temporary(QByteArray name) : name_(std::move(name)) {
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!released_)
            ::unlink(name_.constData());
    }
    int fd() const { return fd_; }
    const QByteArray& name() const { return name_; }
    // Closes the file, reporting the close's own error (a write the system had put off).
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }
    void release() { released_ = true; }

  private:
    QByteArray name_;
    int fd_ = -1;
    bool released_ = false;
};

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

QString resolveLinks(const QString& path, QString* error) {
    QByteArray current = QFile::encodeName(path);
    // As many links as the kernel follows in one path before it gives up (ELOOP).
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return QFile::decodeName(current);
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length < 0 || length >= target.size()) {
            if (error)
                *error = systemError(length < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            target.prepend(slash >= 0 ? current.left(slash + 1) : QByteArray());
        }
        current = target;
    }
    if (error)
        *error = systemError(ELOOP);
    return {};
}

QString write(const QString& path, const QByteArray& data) {
    QString linkError;
    const QString target = resolveLinks(path, &linkError);
    if (target.isEmpty())
        return cannotWrite(path, linkError);
    const QByteArray targetName = QFile::encodeName(target);

    struct stat old {};
    const bool exists = ::stat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return cannotWrite(path, systemError(errno));
    if (exists && S_ISDIR(old.st_mode))
        return cannotWrite(path, QCoreApplication::translate("WholeFile", "it is a folder"));
    if (exists && !S_ISREG(old.st_mode))
        return cannotWrite(path, QCoreApplication::translate("WholeFile", "it is not a regular file"));
    // A file the user may not write stays as it is, although the folder would let a rename
    // replace it.
    if (exists && ::access(targetName.constData(), W_OK) != 0)
        return cannotWrite(path, systemError(errno));

    // Beside the target, so that the rename stays on its file system; hidden, and named after
    // it, so that a temporary file left by a crash is recognisable.
    const QFileInfo info(target);
    const QByteArray folder = QFile::encodeName(info.path());
    Temporary temporary(folder + "/." + QFile::encodeName(info.fileName()) + ".XXXXXX");
    if (temporary.fd() < 0)
        return cannotWrite(path, systemError(errno));

    const char* bytes = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::write(temporary.fd(), bytes, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return cannotWrite(path, systemError(written < 0 ? errno : EIO));
        bytes += written;
        left -= written;
    }
    // A replaced file keeps its permissions and owner; a new one gets what the umask leaves
    // of read and write for everyone, as any new file does.
    const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(temporary.fd(), mode) != 0)
        return cannotWrite(path, systemError(errno));
    if (exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())) {
        // Only root may give a file away; anyone may keep a group they belong to. What cannot
        // be kept is left as the process's own.
        if (::fchown(temporary.fd(), old.st_uid, old.st_gid) != 0)
            (void)::fchown(temporary.fd(), uid_t(-1), old.st_gid);
    }
    if (::fsync(temporary.fd()) != 0)
        return cannotWrite(path, systemError(errno));
    if (temporary.close() != 0)
        return cannotWrite(path, systemError(errno));
    if (::rename(temporary.name().constData(), targetName.constData()) != 0)
        return cannotWrite(path, systemError(errno));
    temporary.release();
    // The rename itself reaches the disk with the folder's next flush; asked for now, so that
    // a power loss right after the program said "written" keeps the new file. Its failure
    // changes nothing that was written.
    if (const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        (void)::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace whole_file
