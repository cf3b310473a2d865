#pragma once
// Reading a file that a user or the start-up names: only a plain file is
// read, and only up to a cap. A folder, device, pipe or socket is refused
// before it is opened (reading one could block for good or never end), and
// so is a file larger than the cap (a wrong pick must not fill the memory).
#include <QByteArray>
#include <QString>

namespace talvo {

enum class PlainRead {
  Ok,          // read whole
  Missing,     // nothing of that name (or an empty name)
  NotPlain,    // a folder, device, pipe or socket
  TooLarge,    // more than the cap
  Unreadable,  // a plain file that cannot be read (no permission, I/O error)
};

// The whole file into `bytes` when it is a plain file of at most `maxBytes`
// bytes; `bytes` is empty otherwise. `error` gets the system's reason when
// there is one. Never creates the file.
PlainRead readPlainFile(const QString& path, qint64 maxBytes, QByteArray& bytes,
                        QString* error = nullptr);

}  // namespace talvo
