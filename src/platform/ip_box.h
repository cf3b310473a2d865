#pragma once
// The dotted four-field address box: four small number fields with dots
// between them, taking and giving the whole address as dotted text.
//
// The box keeps the text it was given and returns it unchanged until a field
// is changed, by the user or by setField, so that a value that is not a
// dotted address ("0", empty, anything from a file or the unit) passes
// through viewing and saving untouched. Only then does text() put the four
// fields together. Typing is limited to 0..255 per field; text set from code
// is never cut or checked.
#include <QString>
#include <QWidget>
#include <array>

class QLineEdit;

namespace talvo {

class IpBox : public QWidget {
  Q_OBJECT

 public:
  explicit IpBox(QWidget* parent = nullptr);

  // The whole address. setText shows the dot-separated parts of the text in
  // the fields (the first four; a part that is not a number 0..255 of at
  // most three digits leaves its field empty) and keeps the text itself as
  // the box's value; the box counts as unedited again.
  void setText(const QString& text);
  // The text last given to setText while no field was changed since; else
  // the four fields joined by "." (see setPadded).
  QString text() const;

  // One field, 0..3 from the left, set from code: shown as given (not cut,
  // not checked) and the box counts as edited. Out-of-range indices are
  // ignored.
  void setField(int index, const QString& text);
  QString field(int index) const;

  // Read-only boxes show their fields but take no typing.
  void setReadOnly(bool readOnly);
  bool isReadOnly() const { return readOnly_; }

  // How text() writes the fields once edited: padded to three digits
  // ("010.000.001.255", the form of probe ids) or plain ("10.0.1.255",
  // the default, the form of network addresses). An empty field counts as 0;
  // a field set from code that is not a number 0..255 is written as it is.
  void setPadded(bool padded) { padded_ = padded; }
  bool isPadded() const { return padded_; }

  // True once a field was changed since the last setText.
  bool isEdited() const { return edited_; }

  // The field's entry, for focus handling and tests.
  QLineEdit* fieldEdit(int index) const;

 signals:
  // A field was changed by the user's typing.
  void edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void onFieldEdited(int index);
  QString composed() const;

  std::array<QLineEdit*, 4> fields_{};
  // Each field's text after its last accepted change, where an unacceptable
  // change of the user's returns to.
  std::array<QString, 4> accepted_;
  QString given_;
  bool edited_ = false;
  bool readOnly_ = false;
  bool padded_ = false;
};

}  // namespace talvo
