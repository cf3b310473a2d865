#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace talvo {

PlainRead readPlainFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error) {
  bytes.clear();
  const auto failed = [error](PlainRead why, int code = 0) {
    if (error)
      *error = code == EINVAL  ? QStringLiteral("Not a plain file")
               : code          ? QString::fromLocal8Bit(std::strerror(code))
                               : QString();
    return why;
  };
  if (path.isEmpty()) return failed(PlainRead::Missing);
  const QByteArray name = QFile::encodeName(path);
  // What the name stands for, before anything is opened (opening a pipe
  // waits for a writer; opening a device can act on it).
  struct stat named {};
  if (::stat(name.constData(), &named) != 0)
    return failed(errno == ENOENT || errno == ENOTDIR ? PlainRead::Missing : PlainRead::Unreadable,
                  errno);
  if (!S_ISREG(named.st_mode))
    return failed(PlainRead::NotPlain, S_ISDIR(named.st_mode) ? EISDIR : EINVAL);
  if (named.st_size > maxBytes) return failed(PlainRead::TooLarge, EFBIG);
  // Non-blocking, and checked again on what was opened, in case the name
  // was replaced in between.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return failed(PlainRead::Unreadable, errno);
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return failed(PlainRead::Unreadable);
  }
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))
    return failed(PlainRead::NotPlain, EINVAL);
  // Up to one byte past the cap, which tells a file that grew since.
  bytes.reserve(qsizetype(opened.st_size));
  while (bytes.size() <= maxBytes) {
    const QByteArray chunk = file.read(std::min<qint64>(1 << 16, maxBytes + 1 - bytes.size()));
    if (chunk.isEmpty()) break;
    bytes += chunk;
  }
  if (file.error() != QFileDevice::NoError) {
    bytes.clear();
    if (error) *error = file.errorString();
    return PlainRead::Unreadable;
  }
  if (bytes.size() > maxBytes) {
    bytes.clear();
    return failed(PlainRead::TooLarge, EFBIG);
  }
  return PlainRead::Ok;
}

}  // namespace talvo
