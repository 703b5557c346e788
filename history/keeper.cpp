/*
 * Passes what a program's writers tell of their files to the Store and turns the outcomes into
 * signals. found() and written() go through keep(), which sets files that are too large apart; the
 * other calls hand the store's status to note(), which holds the current problem.
 */
#include "history/keeper.h"

#include <utility>

namespace history {

static_assert(Store::MaxBytes == platform::FileHistory::MaxBytes);

Keeper::Keeper(Program self, QString folder, QObject* parent)
    : QObject(parent), m_store(self, std::move(folder))
{}

Keeper::~Keeper()
{
    if (platform::fileHistory() == this)
        platform::installFileHistory(nullptr);
}

void Keeper::install()
{
    platform::installFileHistory(this);
}

void Keeper::note(const platform::Status& status)
{
    const QString problem = status.ok() ? QString() : status.error();
    // The exchange is reached only on a failure, so successes do not use up the one firstFailure.
    // Failing with A, again with A, succeeding, then failing with A emits firstFailure once and
    // problemChanged three times: A, empty, A.
    if (!problem.isEmpty() && !std::exchange(m_told, true))
        Q_EMIT firstFailure(problem);
    if (problem != m_problem) {
        m_problem = problem;
        Q_EMIT problemChanged(m_problem);
    }
}

platform::Status Keeper::setNote(const QString& path, qint64 revision, const QString& note)
{
    const platform::Status set = m_store.setNote(revision, note);
    this->note(set);
    if (set.ok())
        Q_EMIT noted(path);
    return set;
}

Result<qint64> Keeper::newestRevision(const QString& path)
{
    auto list = m_store.revisions(path);
    if (list.ok() && list.value.isEmpty()) {
        platform::tellFound(path);
        list = m_store.revisions(path);
    }
    note(list);
    // Returned to the caller but not noted, since the store itself worked.
    if (list.ok() && list.value.isEmpty())
        return platform::Status::failure(QStringLiteral("no revision of it is kept"));
    return {list, list.value.isEmpty() ? 0 : list.value[0].id};
}

void Keeper::keep(const QString& path, const Kept& kept)
{
    // Leaves before note(), so a file that is too large neither raises a problem nor ends one.
    if (kept.tooLarge) {
        Q_EMIT tooLarge(path);
        return;
    }
    note(kept);
    if (kept.added)
        Q_EMIT changed(path);
}

void Keeper::found(const QString& path, const QByteArray& bytes)
{
    keep(path, m_store.keepFound(path, bytes));
}

void Keeper::written(const QString& path, const QByteArray& bytes)
{
    keep(path, m_store.keepWritten(path, bytes));
}

void Keeper::moved(const QString& from, const QString& to)
{
    note(m_store.moveHistory(from, to));
    Q_EMIT changed(to);
}

void Keeper::startedFrom(const QString& to, const QString& from)
{
    note(m_store.startFrom(to, from));
}

} // namespace history
