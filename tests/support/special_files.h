#pragma once
// Files that are not plain files, for the tests of the readers that must
// refuse them: a named pipe, a socket and a folder in a temporary folder, and
// /dev/zero.
//
// A reader that opened the pipe would wait for a writer for good; the guard
// opens and closes the write end after a while, so such a reader gets an end
// of file and its test fails instead of hanging.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace talvo::test {

class SpecialFiles {
 public:
  explicit SpecialFiles(const QString& pipeName = QStringLiteral("pipe.zkr")) {
    pipe_ = dir_.filePath(pipeName);
    ::mkfifo(QFile::encodeName(pipe_).constData(), 0600);
    folder_ = dir_.filePath(QStringLiteral("folder.zkr"));
    QDir(dir_.path()).mkdir(QStringLiteral("folder.zkr"));
    socket_ = dir_.filePath(QStringLiteral("socket.zkr"));
    sock_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(socket_);
    if (name.size() < qsizetype(sizeof addr.sun_path)) {
      std::memcpy(addr.sun_path, name.constData(), size_t(name.size()));
      ::bind(sock_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    }
    guard_ = std::thread([this] {
      for (int i = 0; i < 100 && !done_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (done_) return;
      const int fd = ::open(QFile::encodeName(pipe_).constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~SpecialFiles() {
    done_ = true;
    guard_.join();
    if (sock_ >= 0) ::close(sock_);
  }
  SpecialFiles(const SpecialFiles&) = delete;
  SpecialFiles& operator=(const SpecialFiles&) = delete;

  QString pipe() const { return pipe_; }
  QString folder() const { return folder_; }
  QString socket() const { return socket_; }
  // Every one of them, /dev/zero last.
  QStringList all() const { return {pipe_, folder_, socket_, QStringLiteral("/dev/zero")}; }

 private:
  QTemporaryDir dir_;
  QString pipe_, folder_, socket_;
  int sock_ = -1;
  std::atomic<bool> done_{false};
  std::thread guard_;
};

}  // namespace talvo::test
