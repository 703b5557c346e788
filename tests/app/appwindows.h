#pragma once

#include "app/start.h"
#include "editor/garagewindow.h"
#include "editor/gearingwindow.h"
#include "editor/savetotracksdialog.h"
#include "platform/gui/helpviewer.h"
#include "shell/gui/gamefoldersdialog.h"
#include "tests/editor/demowindow.h"
#include "tests/games.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace testsupport {

// Columns "window", "game" and "alone", and a row for each window the programs show: the start
// window, the help viewer, each program's Game Folders dialog, the Save to Tracks dialog, each
// game's garage and gearing window, and each editor, with and without the start window.
inline void windowRows()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("game"); // the program, for the Game Folders dialog
    QTest::addColumn<bool>("alone");
    QTest::newRow("start window") << "frmPADO" << QString() << false;
    QTest::newRow("help viewer") << "helpViewer" << QString() << false;
    for (const char* program : {"pado", "braxo", "torvek"})
        QTest::addRow("%s game folders", program) << "dlgGameFolders" << program << false;
    QTest::newRow("save to tracks") << "dlgSaveToTracks" << QString() << false;
    for (const char* key : gameKeys()) {
        QTest::addRow("%s garage", key) << "frmGarage" << key << false;
        QTest::addRow("%s gearing", key) << "frmGearing" << key << false;
        QTest::addRow("%s editor", key) << QString() << key << false;
        QTest::addRow("%s editor alone", key) << QString() << key << true;
    }
}

// One window of a windowRows() row, shown on a demo folder.
class AppWindow
{
public:
    // The window of the test's windowRows() row, shown; null when it could not be opened.
    QWidget* openRow()
    {
        QFETCH(QString, window);
        QFETCH(QString, game);
        QFETCH(bool, alone);
        return open(window, game, alone);
    }

    // The window, shown; null when it could not be opened.
    QWidget* open(const QString& window, const QString& game, bool alone)
    {
        if (window == QLatin1String("dlgGameFolders")) {
            m_folders = std::make_unique<shell::GameFoldersDialog>(programNamed(game),
                                                                   m_demo.dir.filePath("pado.ini"));
            m_folders->show();
            return m_folders.get();
        }
        if (window == QLatin1String("dlgSaveToTracks")) {
            m_tracks = std::make_unique<editor::SaveToTracksDialog>(
                nullptr, "Save 1 to Tracks", "the setup of panel 1",
                QStringList{"Atlanta Motor Speedway", "Dover Downs"}, "race.stg");
            m_tracks->show();
            return m_tracks.get();
        }
        if (!game.isEmpty()) {
            if (!m_demo.open(gameNamed(game),
                             alone ? DemoWindow::Kind::Alone : DemoWindow::Kind::Shown))
                return nullptr;
            if (window == QLatin1String("frmGarage"))
                return editor::GarageWindow::showFor(*m_demo.window);
            if (window == QLatin1String("frmGearing"))
                return editor::GearingWindow::showFor(*m_demo.window);
            return m_demo.window.get();
        }
        if (window == QLatin1String("frmPADO"))
            app::startPado(m_demo.dir.path());
        else
            platform::showHelp(nullptr, QStringLiteral(":/help/pado.html"), 0);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == window && w->isVisible())
                return w;
        }
        return nullptr;
    }

private:
    DemoWindow m_demo;
    std::unique_ptr<shell::GameFoldersDialog> m_folders;
    std::unique_ptr<editor::SaveToTracksDialog> m_tracks;
};

} // namespace testsupport
