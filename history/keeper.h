#pragma once

#include "history/store.h"
#include "platform/filehistory.h"
#include "platform/status.h"

#include <QObject>
#include <QString>

namespace history {

// The history of setups as a program's writers tell it (platform/filehistory.h): what each tells
// is kept in the store at once. A history that fails never stops a writer: the keeper says once
// a run why no earlier version is being kept, and what fails for as long as it does.
class Keeper : public QObject, public platform::FileHistory
{
    Q_OBJECT

public:
    explicit Keeper(Program self, QString folder = Store::defaultFolder(),
                    QObject* parent = nullptr);
    // Taken away first when it is the one installed.
    ~Keeper() override;

    [[nodiscard]] Store& store() { return m_store; }
    // Makes it the history the program's writers tell.
    void install();

    void found(const QString& path, const QByteArray& bytes) override;
    void written(const QString& path, const QByteArray& bytes) override;
    void moved(const QString& from, const QString& to) override;
    void startedFrom(const QString& to, const QString& from) override;

    // Sets the note of `revision` of the history of `path`, as the store does, and says so.
    platform::Status setNote(const QString& path, qint64 revision, const QString& note);
    // The newest revision of `path`; a file with none yet is kept as it is found first.
    Result<qint64> newestRevision(const QString& path);

    // Tells the keeper how a call of the store made by others (a window that sets a note)
    // went: a failure counts as any other, a success ends one.
    void note(const platform::Status& status);
    // Why the history fails now; empty while it works.
    [[nodiscard]] const QString& problem() const { return m_problem; }

Q_SIGNALS:
    // The first failure of this run: why no earlier version of a setup is being kept.
    void firstFailure(const QString& reason);
    // The history fails for another reason now, or works again (an empty problem).
    void problemChanged(const QString& problem);
    // A file larger than Store::MaxBytes was written or found: no revision of it is kept.
    void tooLarge(const QString& path);
    // The history of `path` has a new revision, or was moved or started there.
    void changed(const QString& path);
    // A note of the history of `path` was set or taken away.
    void noted(const QString& path);

private:
    void keep(const QString& path, const Kept& kept);

    Store m_store;
    QString m_problem;
    bool m_told = false;
};

} // namespace history
