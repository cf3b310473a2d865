/*
 * Builds the navigation tree's nodes for one edition and turns a clicked node's key into the page
 * to show and the number to give it. The two halves are tied by the spelling of the keys alone:
 * BuildNodeTable writes them and LookUpNavKey finds them in a hash that buildKeyTable fills once,
 * so a key changed on one side must be changed on the other. The node table follows the edition's
 * counts, while the key table covers fixed ranges. The page lists at the end are fixed sequences
 * whose order is part of their meaning.
 */
#include "shell/navigation.h"

#include <QHash>

#include "shell/lang.h"

namespace talvo {
namespace {

using P = PageId;

// Adds "<prefix><i>" with text i for i = 0 .. count - 1.
void addCounted(std::vector<TreeNode>& nodes, const QString& prefix, const QString& parent,
                int count) {
  // A count of 0 or less adds nothing. The number serves for key and text alike: with the prefix
  // "Caudal_", i = 3 gives the key "Caudal_3" and the text "3".
  for (int i = 0; i < count; ++i)
    nodes.push_back({prefix + QString::number(i), parent, QString::number(i)});
}

// The four groups of a timer kind: "CTimer0_3" "0-3" ... "CTimer12_15" "12-15".
const char* const kTimerGroups[4][2] = {
    {"0_3", "0-3"}, {"4_7", "4-7"}, {"8_11", "8-11"}, {"12_15", "12-15"}};

// Group nodes such as "Timer" or "E_Analog" get no entry, which is how a click on them comes out
// as no target.
QHash<QString, NavTarget> buildKeyTable() {
  QHash<QString, NavTarget> t;
  // The index is the number at the end of the key: a count of 16 for "Flag_" runs from "Flag_0"
  // with 0 to "Flag_15" with 15.
  auto range = [&t](const char* prefix, PageId page, int count) {
    for (int i = 0; i < count; ++i)
      t.insert(QString::fromLatin1(prefix) + QString::number(i), {page, int16_t(i)});
  };
  range("E_Analog_", P::E_Analog, 4);
  range("E_OneWire_", P::E_OneWire, 4);
  range("E_Math_", P::E_Math, 4);
  range("Caudal_", P::Caudal, 8);
  // Nine entries, 0 to 8, so that the mains-power input 8 of the node table is found. A node
  // numbered past its range here would lead to no page.
  range("E_Digital_", P::E_Digital, 9);
  const std::pair<const char*, PageId> timers[] = {
      {"CTimer", P::CTimer}, {"WTimer", P::WTimer}, {"MTimer", P::MTimer}, {"LTimer", P::LTimer}};
  // The index is the first timer of the group, not the number of the group: g = 2 makes
  // "CTimer8_11" with index 8.
  for (const auto& [kind, page] : timers)
    for (int g = 0; g < 4; ++g)
      t.insert(QString::fromLatin1(kind) + QString::fromLatin1(kTimerGroups[g][0]),
               {page, int16_t(4 * g)});
  t.insert(QStringLiteral("General"), {P::General, 0});
  t.insert(QStringLiteral("Grupos"), {P::Grupos, 0});
  range("MODBUS_", P::E_MODBUS, 32);
  range("Flag_", P::Flags, 16);
  t.insert(QStringLiteral("Aut_Voz"), {P::Aut_Voz, 0});
  t.insert(QStringLiteral("GPRS"), {P::GPRS, 0});
  // No index is not the same as index 0: "General" and "GPRS" carry a 0 to pass on, this entry has
  // nothing to pass.
  t.insert(QStringLiteral("Macros"), {P::Macros, std::nullopt});
  t.insert(QStringLiteral("T_Real"), {P::T_Real_Talvo, std::nullopt});
  t.insert(QStringLiteral("Firmware"), {P::Firm, std::nullopt});
  t.insert(QStringLiteral("Terminal"), {P::Terminal, std::nullopt});
  t.insert(QStringLiteral("PCAT"), {P::Anodix, std::nullopt});
  range("E_Aux_", P::E_Aux, 4);
  t.insert(QStringLiteral("TEST"), {P::TestVX2, std::nullopt});
  return t;
}

}  // namespace

// Each parent is added before its children, so a tree can be filled in one pass. Keys are the same
// in all languages, since translation touches the texts alone.
std::vector<TreeNode> BuildNodeTable(const EditionProfile& profile) {
  std::vector<TreeNode> n;
  const QString root = QStringLiteral("Talvo");
  n.push_back({root, QString(), profile.ModelName});
  n.push_back({QStringLiteral("General"), root, T("General")});
  n.push_back({QStringLiteral("Timer"), root, T("Temporizadores")});
  const std::pair<const char*, const char*> timerKinds[] = {{"CTimer", "Ciclicos"},
                                                            {"WTimer", "Semanales"},
                                                            {"MTimer", "Mensuales"},
                                                            {"LTimer", "Largos"}};
  // The kind's key is also the prefix of its groups: "WTimer" gives "WTimer0_3", the form
  // buildKeyTable inserts.
  for (const auto& [key, text] : timerKinds) {
    const QString kind = QString::fromLatin1(key);
    n.push_back({kind, QStringLiteral("Timer"), T(QString::fromLatin1(text))});
    for (const auto& group : kTimerGroups)
      n.push_back({kind + QString::fromLatin1(group[0]), kind, QString::fromLatin1(group[1])});
  }
  // Without analog inputs the group node goes too, not just its children; the digital and flow
  // groups further down stay even at a count of 0.
  if (profile.AnalogCount > 0) {
    n.push_back({QStringLiteral("E_Analog"), root, T("E.Analogicas")});
    addCounted(n, QStringLiteral("E_Analog_"), QStringLiteral("E_Analog"), profile.AnalogCount);
  }
  if (profile.OneWireCount > 0) {
    n.push_back({QStringLiteral("E_OneWire"), root, T("Sondas")});
    addCounted(n, QStringLiteral("E_OneWire_"), QStringLiteral("E_OneWire"), profile.OneWireCount);
  }
  n.push_back({QStringLiteral("E_Digital"), root, T("E.Digitales")});
  for (int i = 0; i < profile.DigitalCount; ++i)  // input 8 watches mains power
    n.push_back({QStringLiteral("E_Digital_") + QString::number(i), QStringLiteral("E_Digital"),
                 i == 8 ? T("Fallo red") : QString::number(i)});
  n.push_back({QStringLiteral("Caudal"), root, T("Caudalimetros")});
  addCounted(n, QStringLiteral("Caudal_"), QStringLiteral("Caudal"), profile.FlowCount);
  n.push_back({QStringLiteral("E_Math"), root, T("C.Matematicos")});
  // Four whatever the edition, the same number the key table has for this prefix.
  addCounted(n, QStringLiteral("E_Math_"), QStringLiteral("E_Math"), 4);
  n.push_back({QStringLiteral("Flags"), root, T("Flags")});
  addCounted(n, QStringLiteral("Flag_"), QStringLiteral("Flags"), 16);
  if (profile.ModbusCount > 0) {
    n.push_back({QStringLiteral("MODBUS"), root, T("E.MODBUS")});
    addCounted(n, QStringLiteral("MODBUS_"), QStringLiteral("MODBUS"), profile.ModbusCount);
  }
  n.push_back({QStringLiteral("GPRS"), root, QStringLiteral("GPRS")});
  n.push_back({QStringLiteral("Macros"), root, T("Macros")});
  n.push_back({QStringLiteral("T_Real"), root, T("T.Real")});
  n.push_back({QStringLiteral("Firmware"), root, QStringLiteral("Firmware")});
  n.push_back({QStringLiteral("Terminal"), root, QStringLiteral("Terminal")});
  return n;
}

// The hash is built at the first call and kept from then on. The caller gets a copy of the entry,
// so nothing it does can alter the table.
std::optional<NavTarget> LookUpNavKey(const QString& key) {
  static const QHash<QString, NavTarget> table = buildKeyTable();
  const auto it = table.constFind(key);
  if (it == table.constEnd()) return std::nullopt;
  return *it;
}

const std::vector<PageId>& NavigationHideList() {
  static const std::vector<PageId> list = {
      P::E_Analog, P::E_Math,   P::Caudal,    P::E_Digital, P::CTimer, P::WTimer,
      P::MTimer,   P::LTimer,   P::General,   P::Grupos,    P::Macros, P::T_Real_Talvo,
      P::Firm,     P::Terminal, P::GPRS,      P::Flags,     P::Anodix, P::E_Aux,
      P::Test,     P::TestVX2,  P::E_OneWire, P::Aut_Voz};
  return list;
}

// Differs from the hide list below in its members, not just in its order: GPRS is here and not
// there, General is there and not here. One cannot stand in for the other.
const std::vector<PageId>& StartupClearList() {
  static const std::vector<PageId> list = {P::Caudal, P::E_Analog, P::E_Digital, P::CTimer,
                                           P::LTimer, P::WTimer,   P::Grupos,    P::E_MODBUS,
                                           P::Macros, P::GPRS};
  return list;
}

const std::vector<PageId>& StartupHideList() {
  static const std::vector<PageId> list = {
      P::E_Analog, P::Caudal,   P::E_Digital, P::CTimer,       P::WTimer, P::LTimer,  P::General,
      P::Grupos,   P::E_MODBUS, P::Macros,    P::T_Real_Talvo, P::Firm,   P::Terminal};
  return list;
}

const std::vector<PageId>& ExitCloseList() {
  static const std::vector<PageId> list = {P::E_Analog, P::E_Math,   P::Caudal, P::E_Digital,
                                           P::E_MODBUS, P::CTimer,   P::WTimer, P::LTimer,
                                           P::General,  P::Grupos,   P::Macros, P::T_Real_Talvo,
                                           P::Firm,     P::Terminal, P::GPRS};
  return list;
}

}  // namespace talvo
