#pragma once
// The unit's general settings: name, SMS centre, alarm resends, own number,
// restore text and the authorised telephone list; their file section and the
// form of an authorised telephone entry.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace talvo {

// Entries 0 to 20; entry 20 only a configuration read may fill. The page,
// the file and the configuration write use entries 0 to 19.
inline constexpr int kPhoneEntries = 21;
inline constexpr int kListedPhones = 20;

// Value-initialised, the record is all zero, as it is at start-up until a
// file or a read fills it; Defaults() is what the page's Clear puts in.
struct GeneralSettings {
  QString DeviceName;
  QString SmsCentre;
  int32_t ResendMinutes = 0;  // minutes between resends of an alarm
  int16_t ResendCount = 0;    // most resends of an alarm
  QString OwnNumber;          // the number of the unit's own SIM card
  QString RestoreText;        // appended to an alarm message when the alarm clears
  std::array<QString, kPhoneEntries> Phones{};

  static GeneralSettings Defaults();

  // Section "GENERAL" of the configuration file (ConfigFilePath), which is
  // the header's "[General]" with "VERSION" (section names match without
  // regard to case). The keys in their order: "NOMBRE", "CSM", "RENVT",
  // "RENVN", "PTLF", "RESTORE", "TLF 0" to "TLF 19"; numbers in the
  // number-to-text form (" 5"), an empty entry as an empty value.
  void SaveSection() const;
  // The defaults, then the same keys: a missing text or entry reads empty, a
  // missing number 0; a number that does not fit its field keeps the
  // default. Entry 20 is emptied with the rest.
  void RestoreSection();
};

// An authorised telephone entry as the page builds it: the number,
// ",Prio=" and the priority 1 to 8 (none for 0), ",PRV" and the privilege
// 0 to 3, then the mask tokens of the ticked boxes in kMaskTokens order.
// Entries from the unit may carry other tokens and are kept as they come.
inline constexpr int kMaskBoxes = 12;
inline constexpr std::array<const char*, kMaskBoxes> kMaskTokens = {
    "D0", "D1", "D2", "D3", "A0", "A1", "D4", "D5", "D6", "D7", "A2", "A3"};
QString BuildPhoneEntry(const QString& number, int priority, int privilege,
                        const std::array<bool, kMaskBoxes>* mask);

// A number typed for the list: blanks around it dropped, then an optional
// "+" and decimal digits only. Empty when the text is no telephone number.
std::optional<QString> PhoneNumberText(const QString& typed);

// The SMS-centre presets and the option that a number selects.
enum class SmsCentreOption { Movistar, Vodafone, Orange, Other };
QString SmsCentrePreset(SmsCentreOption option);  // "" for Other
SmsCentreOption SmsCentreOptionFor(const QString& number);

}  // namespace talvo
