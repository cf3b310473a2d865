#pragma once
// The macro page Macros: the unit's macro and flag-equation lines
// (ConfigModel::MacroLines). The list is the page's working copy: its line
// at position i belongs to entry i (0..55); the records follow it after every
// add and delete and when the page is left. Section "MACROS". The page has
// no channels and so no ChangeIndex.
#include "model/logic_records.h"
#include "shell/page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace talvo {

class MacrosPage : public ConfigPageBase {
  Q_OBJECT
 public:
  static constexpr int kNumbers = 56;         // " 0" to " 55"
  static constexpr int kLastAutoMacro = 39;   // the number advances below it
  static constexpr int kEquations = 16;       // flags F0..F15
  static constexpr int kLastAutoEquation = 15;

  explicit MacrosPage(AppContext& ctx, QWidget* parent = nullptr);

  void LoadText() override;
  // Number 0, the boxes and the list empty, every entry 0..56 empty.
  void Clear() override;
  // The non-empty entries 0..55 in entry order (gaps close up).
  void LoadData() override;
  void SaveConf() override;
  void RestoreConf() override;
  // The number, name and command boxes.
  std::function<void()> keepTyping() override;

  // The clicks of "Añadir Macro", "Añadir Ecuacion" and "Eliminar".
  void AddMacro();
  void AddEquation();
  void Delete();

  // The list's lines in order.
  QStringList poolLines() const;

  QLabel* Titulo{};
  QLabel* Label4{};
  QComboBox* MacroNum{};
  QLabel* Label1{};
  QLineEdit* MacroName{};
  QLabel* Label2{};
  QLineEdit* MacroCommand{};
  QPushButton* AddBut{};
  QPushButton* AddEqBut{};
  QPushButton* DelBut{};
  QLabel* FreeMem{};
  QListWidget* MacroPool{};

 protected:
  void build() override;
  void loadStep() override;
  // Entry i := the list's line i, or empty past its end; entry 56 untouched.
  void StoreData() override;

 private:
  // Whether a built line can be added: not when the pool is full or the
  // file could not keep it whole (each said with a message).
  bool fits(const QString& line);
  // Appends it, refreshes the figure and the records, and says when the
  // line stands where the configuration write does not send it.
  void append(const QString& line);
  void ShowFreeMemory();
  void message(const QString& text);
};

}  // namespace talvo
