#include "shell/navigator.h"

namespace shell {

void Navigator::setGameFolders(const Program* program, QString iniPath,
                               QMap<QString, QString> folders)
{
    m_program = program;
    m_iniPath = std::move(iniPath);
    m_gameFolders = std::move(folders);
}

void Navigator::whenFoldersChange(QObject* receiver, std::function<void()> changed)
{
    m_listeners.emplace_back(receiver, std::move(changed));
}

void Navigator::foldersChanged()
{
    std::erase_if(m_listeners, [](const auto& l) { return l.first.isNull(); });
    // A listener may close a window or ask anew: work on the list as it is now.
    const auto listeners = m_listeners;
    for (const auto& [receiver, changed] : listeners) {
        if (receiver)
            changed();
    }
}

} // namespace shell
