#pragma once

#include <QString>

#include <cstring>
#include <utility>

namespace platform {

// The outcome of something that can fail: success, or the reason it failed, in words for the
// user. A reason is a clause in lower case without a full stop, as the system gives its own ("No
// such file or directory" aside): "it is a folder, not a setting file", "the trash cannot be
// written: Permission denied". The window makes the sentence around it ("\"race.stg\" could not
// be read: %1."), or, where it stands alone, makes it one with reasonSentence().
class [[nodiscard]] Status
{
public:
    [[nodiscard]] static Status success() { return Status(); }
    // A failure always has a reason: an empty one would read as success.
    [[nodiscard]] static Status failure(QString reason)
    {
        return Status(reason.isEmpty() ? QStringLiteral("unknown error") : std::move(reason));
    }
    // A failure for the reason the system gives for `code`, an errno value.
    [[nodiscard]] static Status systemFailure(int code)
    {
        return failure(QString::fromLocal8Bit(std::strerror(code)));
    }

    [[nodiscard]] bool ok() const { return m_error.isEmpty(); }
    // Why it failed; empty on success.
    [[nodiscard]] const QString& error() const { return m_error; }

private:
    Status() = default;
    explicit Status(QString error) : m_error(std::move(error)) {}

    QString m_error;
};

// `text` as a line of a message: a sentence, with a full stop unless it ends in one, a question
// mark or an exclamation mark. The reasons the system gives have none.
[[nodiscard]] inline QString sentence(const QString& text)
{
    if (text.isEmpty() || text.endsWith(u'.') || text.endsWith(u'?') || text.endsWith(u'!'))
        return text;
    return text + u'.';
}

// A reason standing alone as a line of a message: "It is a folder, not a setting file."
[[nodiscard]] inline QString reasonSentence(QString reason)
{
    if (!reason.isEmpty())
        reason[0] = reason[0].toUpper();
    return sentence(reason);
}

} // namespace platform
