#pragma once

#include "setup/settingrecord.h"

#include <QUndoCommand>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QUndoStack;

namespace setup {
class SetupDocument;
}

namespace editor {

// A step that changes the values of one setup document, to undo and redo. Every step on an
// editor window's stack is one, so that the steps of one document can be taken out of it.
class DocumentStep : public QUndoCommand
{
public:
    [[nodiscard]] setup::SetupDocument& document() const { return m_document; }
    // The same step, not yet done or undone, to be pushed anew.
    [[nodiscard]] virtual DocumentStep* copy(QUndoCommand* parent) const = 0;

protected:
    DocumentStep(setup::SetupDocument& document, const QString& text, QUndoCommand* parent);

private:
    setup::SetupDocument& m_document;
};

// One value box changed, by a pick or a copy: the value it held before and after, on its list or
// not.
class SetValue : public DocumentStep
{
public:
    using Value = std::optional<std::int32_t>;
    SetValue(setup::SetupDocument& document, int setting, Value from, Value to,
             QUndoCommand* parent = nullptr);
    void undo() override;
    void redo() override;

    [[nodiscard]] SetValue* copy(QUndoCommand* parent) const override;

protected:
    [[nodiscard]] int setting() const { return m_setting; }
    [[nodiscard]] const Value& from() const { return m_from; }
    [[nodiscard]] const Value& to() const { return m_to; }
    void setTo(Value to) { m_to = to; }

private:
    int m_setting;
    Value m_from;
    Value m_to;
};

// A pick of the user in one box, named "Panel 2 RF Pressure". The picks that follow it in the
// same box while it keeps the focus (one `streak`) join it as one step; picks that lead back to
// where it began leave no step. A copy joins nothing: the steps it is pushed after were apart.
class PickValue : public SetValue
{
public:
    PickValue(setup::SetupDocument& document, int setting, Value from, Value to,
              const QString& text, int streak, QUndoCommand* parent = nullptr);

    [[nodiscard]] int id() const override;
    [[nodiscard]] bool mergeWith(const QUndoCommand* other) override;
    [[nodiscard]] PickValue* copy(QUndoCommand* parent) const override;

private:
    int m_streak; // -1: joins no other
};

// Values given to some of a document's boxes at once: one step however many boxes it changes.
class SetSettings : public DocumentStep
{
public:
    using Values = std::vector<std::pair<int, SetValue::Value>>; // setting, value
    SetSettings(setup::SetupDocument& target, const Values& values, const QString& text,
                QUndoCommand* parent = nullptr);
    // Whether it would change no box.
    [[nodiscard]] bool isEmpty() const { return childCount() == 0; }
    // Runs `run` each time the step is undone: what was said of it is taken back.
    void setWhenUndone(std::function<void()> run) { m_whenUndone = std::move(run); }

    void undo() override;
    [[nodiscard]] SetSettings* copy(QUndoCommand* parent) const override;

protected:
    // A copy of `other`'s values.
    SetSettings(const SetSettings& other, QUndoCommand* parent);

private:
    std::function<void()> m_whenUndone;
};

// Settings carried from one panel's document to the other's. A whole panel copied into one that
// holds no setup carries its record too, so that the target holds a whole setup, fields no box
// shows included, and Save As can write it.
class CopySettings : public SetSettings
{
public:
    CopySettings(const setup::SetupDocument& source, setup::SetupDocument& target,
                 const std::vector<int>& settings, const QString& text, bool wholePanel = false);
    void undo() override;
    void redo() override;

    [[nodiscard]] CopySettings* copy(QUndoCommand* parent) const override;

private:
    CopySettings(const CopySettings& other, QUndoCommand* parent);

    std::optional<setup::SettingRecord> m_carried; // the source's record, when it is carried
    setup::SettingRecord m_former;                 // the target's record before
};

// Takes the steps that change `document` out of `stack`, as when its panel shows a file anew;
// the other document's steps stay, in their order, done or undone as they were.
void dropStepsOf(QUndoStack& stack, const setup::SetupDocument& document);

} // namespace editor
