#pragma once

#include "app/appnavigator.h"
#include "editor/editorwindow.h"
#include "setup/game.h"
#include "setup/settingrecord.h"
#include "tests/faults/filesupport.h"
#include "tests/games.h"

#include <QByteArray>
#include <QComboBox>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

// What the fault tests of both games share.
namespace faultsupport {

// The record a file of these bytes holds; bytes past the end read as 0.
inline setup::SettingRecord recordOf(const QByteArray& bytes)
{
    return setup::SettingRecord::decode(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
}

inline QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Opens editor windows on a game folder, as pado does with the folders its start window read.
class WindowOpener
{
public:
    std::unique_ptr<editor::EditorWindow> open(const setup::Game& game, const QString& root)
    {
        m_nav.setGameFolder("nascar", root);
        m_nav.setGameFolder("indycar", root);
        auto w = std::make_unique<editor::EditorWindow>(
            game, editor::EditorContext{&m_nav, nullptr, {}, {}});
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        return w;
    }

private:
    app::AppNavigator m_nav{nullptr};
};

} // namespace faultsupport
