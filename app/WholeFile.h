#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target, every
// write, the flush to disk and the close are checked, and only then is it renamed over the
// target. On any failure the target stays as it was, byte for byte, and no temporary file
// remains.
//
// A symbolic link is followed: the file it names is replaced and the link stays. A target that
// exists and is not a regular file (a folder, a device, a FIFO, a socket) is refused, so that
// writing never replaces such a node with a file, and so is a file the process may not write.
// A replaced file keeps its permissions and,
// where the process may set them, its owner and group.
#include <QByteArray>
#include <QString>

namespace whole_file {

// Writes `data` to `path`. Returns an error message naming the file, or an empty string.
QString write(const QString& path, const QByteArray& data);

// The file a write to `path` replaces or creates: `path` with its symbolic links followed
// (a dangling link names the file it would create). Empty, with `error` set, where a link
// cannot be read or the links loop.
QString resolveLinks(const QString& path, QString* error = nullptr);

} // namespace whole_file
