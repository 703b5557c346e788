#pragma once

#include "setup/game.h"
#include "setup/setupreading.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace setup {

// A setting's label as its printout row shows it, without the colon and the blanks around it:
// "RF Pressure".
[[nodiscard]] QString printedLabel(const Setting& setting);
// The labels by which the editor window shows a setting, without their colons: the label beside
// its boxes ("Boost Level"), or the wheel of a tyre's row and the heading of its column
// ("Right Front Pressure", "Right Front Tire Compound"), and the tyre's setting in words
// ("right front compound").
[[nodiscard]] QStringList windowLabels(const Game& game, int setting);
// The settings whose shown values differ between `before` and `after` (shown values in the
// table's order), a line each: "RF Pressure: 46 -> 51 psi."
[[nodiscard]] QStringList changeLines(const Game& game, const QStringList& before,
                                      const QStringList& after);

// What a value text gives a setting: a value; nothing (an empty text, or its unit alone); or a
// problem, in words.
struct ValueText
{
    std::optional<std::int32_t> value;
    QString problem;
};

// Reads setups written as text, as a game's table prints them: the labels of the printouts or of
// the window and the texts of the value lists, both in any letter case, with any blanks, with or
// without the units; a value on no list as a box shows it ("511 ?"), which gives that stored
// number.
class SetupTextReader
{
public:
    explicit SetupTextReader(const Game& game);

    [[nodiscard]] const Game& game() const { return *m_game; }
    [[nodiscard]] int settingCount() const { return static_cast<int>(m_labels.size()); }

    // A printout, or a post that holds such lines in any order: a line that begins with a label,
    // then a colon (or "=") or a value, sets that setting; every other line is ignored.
    [[nodiscard]] SetupReading read(QStringView text) const;
    // Settings given as "label=value", each of which must name a setting and give it a value.
    [[nodiscard]] SetupReading readAssignments(const QStringList& assignments) const;

    // The setting a whole label, printed or of the window, names, in any letter case, with or
    // without its colon; -1 for none.
    [[nodiscard]] int settingLabelled(QStringView label) const;
    // A setting's label as printed, without its colon: "RF Pressure".
    [[nodiscard]] const QString& label(int setting) const { return m_labels[setting]; }
    // What `text` gives `setting`.
    [[nodiscard]] ValueText valueOf(int setting, QStringView text) const;
    // The entries of a setting's list in words, for a value on none: "30 to 60 psi", "Soft,
    // Medium or Hard".
    [[nodiscard]] QString rangeOf(int setting) const;
    // The labels of the settings to which `reading` gives no value, in the table's order.
    [[nodiscard]] QStringList labelsNotGiven(const SetupReading& reading) const;

private:
    // What a setting's values may be written as, each without blanks and in folded case.
    struct Texts
    {
        QHash<QString, std::int32_t> entries; // an entry's text, and without its suffix
        QStringList units;                    // the printouts' units, longest first
        Field field;
    };
    // A label a setting goes by, printed or of the window.
    struct Name
    {
        QString text;
        int setting;
    };
    void addNames(int setting);
    void readLine(QStringView line, int number, SetupReading& reading) const;
    [[nodiscard]] ValueText offListValue(int setting, QStringView number) const;
    [[nodiscard]] QString unknownLabel(QStringView label) const;

    const Game* m_game;
    std::vector<QString> m_labels;
    std::vector<Name> m_names; // longest first: a label that begins another is tried after it
    std::vector<Texts> m_texts;
};

} // namespace setup
