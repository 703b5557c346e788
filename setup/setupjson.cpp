/*
 * Turns the shown settings of one panel, or of two side by side, into JSON, and reads such JSON
 * back into a SetupReading. Writing walks the settings by index, so the list keeps the game's
 * order. Reading first lets setupObject check the document as a whole, then hands each element of
 * the list to readEntry, which finds the setting, works out its value and records that value or a
 * problem. Raw numbers and value texts both pass through SetupTextReader::valueOf, so JSON and
 * plain text obey the same rules.
 */
#include "setup/setupjson.h"

#include "setup/difference.h"
#include "setup/stepsapart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace setup {
namespace {

// Whole numbers beyond this are not held exactly by a JSON number, and by no field.
constexpr double LargestWhole = 9007199254740992.0; // 2^53

// What one panel shows of a setting, each key ending in `suffix` ("", "1" or "2").
void addShown(QJsonObject& object, const SetupDocument& panel, int setting, const QString& suffix)
{
    const auto raw = panel.value(setting);
    object.insert(QStringLiteral("value") + suffix, panel.shownValue(setting).trimmed());
    // An empty optional becomes JSON null, so the key is there even when the panel has no stored
    // number.
    object.insert(QStringLiteral("raw") + suffix, raw ? QJsonValue(*raw) : QJsonValue());
    object.insert(QStringLiteral("onList") + suffix, panel.position(setting).has_value());
}

QJsonObject settingJson(const Game& game, int setting)
{
    const Setting& s = game.settings[setting];
    return {{QStringLiteral("code"), QLatin1String(s.code)},
            {QStringLiteral("label"), printedLabel(s)}};
}

// The setting an entry names by its code, in any letter case, or else by its label; -1 for none.
int namedSetting(const SetupTextReader& reader, const QJsonObject& entry)
{
    const QString code = entry.value(QStringLiteral("code")).toString();
    const auto& settings = reader.game().settings;
    for (int i = 0; i < int(settings.size()); ++i) {
        if (!code.isEmpty() &&
            code.compare(QLatin1String(settings[i].code), Qt::CaseInsensitive) == 0)
            return i;
    }
    const QJsonValue label = entry.value(QStringLiteral("label"));
    // The label counts only when the code is missing, empty or not a string. A code that matches
    // no setting gives -1 even beside a good label.
    return code.isEmpty() && label.isString() ? reader.settingLabelled(label.toString()) : -1;
}

// The stored number an entry gives as "raw", checked as a value on no list would be.
ValueText rawValue(const SetupTextReader& reader, int setting, const QJsonValue& raw)
{
    const double d = raw.toDouble();
    if (!raw.isDouble() || d != std::trunc(d) || std::abs(d) > LargestWhole)
        return {std::nullopt, QStringLiteral("\"raw\" is not a whole number.")};
    // The mark sends the number down valueOf's path for stored numbers: 46 becomes "46 ?", is
    // squeezed to "46?" and reaches offListValue, which checks it against the field's range.
    // Without the mark it would be looked up as a shown text, whose stored number can be another.
    return reader.valueOf(setting, QString::number(static_cast<qint64>(d)) + QStringLiteral(" ?"));
}

// What an entry gives its setting: its raw number, its value text, or both when they agree.
ValueText entryValue(const SetupTextReader& reader, int setting, const QJsonObject& entry)
{
    const QJsonValue raw = entry.value(QStringLiteral("raw"));
    const QJsonValue text = entry.value(QStringLiteral("value"));
    // A null raw, as addShown writes it, counts as absent, while a null value is refused below as
    // not a text.
    const bool hasRaw = !raw.isUndefined() && !raw.isNull();
    if (!text.isUndefined() && !text.isString())
        return {std::nullopt, QStringLiteral("\"value\" is not a text.")};
    const ValueText fromRaw = hasRaw ? rawValue(reader, setting, raw) : ValueText{};
    const ValueText fromText =
        text.isString() ? reader.valueOf(setting, text.toString()) : ValueText{};
    if (!fromRaw.problem.isEmpty() || !fromText.problem.isEmpty())
        return {std::nullopt, fromRaw.problem.isEmpty() ? fromText.problem : fromRaw.problem};
    // Stored numbers are compared, not texts, so the value text may differ in blanks, letter case
    // or unit and still agree with the raw number.
    if (fromRaw.value && fromText.value && *fromRaw.value != *fromText.value)
        return {std::nullopt, QStringLiteral("its \"raw\" %1 and its \"value\" \"%2\" disagree.")
                                  .arg(*fromRaw.value)
                                  .arg(text.toString())};
    // Reached when there is no raw number and the text is absent, empty or only a unit. Such an
    // entry is a problem, not a setting left as it was.
    if (!fromRaw.value && !fromText.value)
        return {std::nullopt, QStringLiteral("it gives %1 no value.").arg(reader.label(setting))};
    return {fromRaw.value ? fromRaw.value : fromText.value, {}};
}

// A fault ends only its own entry, so one pass can report the problems of several entries.
void readEntry(const SetupTextReader& reader, const QJsonValue& value, const QString& where,
               SetupReading& reading)
{
    if (!value.isObject()) {
        reading.refuse(where, QStringLiteral("it is not an object."));
        return;
    }
    const QJsonObject entry = value.toObject();
    const int setting = namedSetting(reader, entry);
    if (setting < 0) {
        reading.refuse(where, QStringLiteral("its \"code\" or \"label\" names no setting."));
        return;
    }
    const ValueText v = entryValue(reader, setting, entry);
    if (v.value)
        reading.give(setting, *v.value, where, reader.label(setting));
    else
        reading.refuse(where, v.problem);
}

// The object the settings are read from, or none, with the reason in `reading`.
std::optional<QJsonObject> setupObject(const Game& game, const QByteArray& json,
                                       SetupReading& reading)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        reading.refuse({}, QStringLiteral("The JSON cannot be read: %1 at byte %2.")
                               .arg(error.errorString())
                               .arg(error.offset));
        return std::nullopt;
    }
    // For a document that is an array this object is empty, so the game test finds no key and
    // passes, and the isObject test then refuses it.
    const QJsonObject object = document.object();
    const QJsonValue key = object.value(QStringLiteral("game"));
    const QString ours = QLatin1String(game.info.key);
    // Only a text that names another game is refused here; a missing key or one of another type is
    // let through. Testing this before the list gives a foreign setup the more telling message.
    if (key.isString() && key.toString().compare(ours, Qt::CaseInsensitive) != 0) {
        reading.refuse({}, QStringLiteral("The JSON holds a setup of \"%1\", not of \"%2\".")
                               .arg(key.toString(), ours));
        return std::nullopt;
    }
    if (!document.isObject() || !object.value(QStringLiteral("settings")).isArray()) {
        reading.refuse({}, QStringLiteral("The JSON is no object with a \"settings\" list."));
        return std::nullopt;
    }
    return object;
}

} // namespace

QJsonObject setupJson(const ShownSetup& setup)
{
    const SetupDocument& panel = *setup.panel;
    QJsonArray settings;
    for (int i = 0; i < panel.settingCount(); ++i) {
        QJsonObject s = settingJson(panel.game(), i);
        addShown(s, panel, i, {});
        settings.append(s);
    }
    return {{QStringLiteral("game"), QLatin1String(panel.game().info.key)},
            {QStringLiteral("file"), setup.file},
            {QStringLiteral("track"), setup.track},
            {QStringLiteral("settings"), settings}};
}

QJsonObject comparisonJson(const ShownSetup& one, const ShownSetup& two, bool changedOnly)
{
    // The index into the differences is used as the setting's index in both panels, and codes and
    // labels come from the first, so both must be of the same game.
    const std::vector<Difference> differences = compare(*one.panel, *two.panel);
    QJsonArray settings;
    for (int i = 0; i < int(differences.size()); ++i) {
        if (changedOnly && !differences[i].differs)
            continue;
        QJsonObject s = settingJson(one.panel->game(), i);
        addShown(s, *one.panel, i, QStringLiteral("1"));
        addShown(s, *two.panel, i, QStringLiteral("2"));
        s.insert(QStringLiteral("differs"), differences[i].differs);
        // Panel 2's entry less panel 1's; none for a value on no list or an empty box.
        if (differences[i].steps)
            s.insert(QStringLiteral("steps"), *differences[i].steps);
        else
            s.insert(QStringLiteral("steps"), QJsonValue::Null);
        settings.append(s);
    }
    // Counted over all the differences, so the totals do not depend on changedOnly.
    const StepsApart apart = stepsApart(differences);
    return {{QStringLiteral("game"), QLatin1String(one.panel->game().info.key)},
            {QStringLiteral("stepsApart"), apart.steps},
            {QStringLiteral("notCounted"), apart.leftOut},
            {QStringLiteral("file1"), one.file},
            {QStringLiteral("track1"), one.track},
            {QStringLiteral("file2"), two.file},
            {QStringLiteral("track2"), two.track},
            {QStringLiteral("settings"), settings}};
}

SetupReading readSetupJson(const SetupTextReader& reader, const QByteArray& json)
{
    SetupReading reading(reader.settingCount());
    // Without an object the reason is already in the reading, and finish then adds no second
    // problem.
    if (const auto object = setupObject(reader.game(), json, reading)) {
        const QJsonArray settings = object->value(QStringLiteral("settings")).toArray();
        for (qsizetype i = 0; i < settings.size(); ++i)
            readEntry(reader, settings[i], QStringLiteral("settings[%1]").arg(i), reading);
    }
    reading.finish(QStringLiteral("The JSON gives no setting a value."));
    return reading;
}

} // namespace setup
