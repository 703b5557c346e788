#pragma once

#include <array>

class QAction;

namespace editor {

// Every command of an editor window, made before the menus and buttons that trigger it. The
// pairs are panel 1's, then panel 2's.
struct EditorActions
{
    std::array<QAction*, 2> open{}; // a setting file from anywhere into that panel
    std::array<QAction*, 2> save{};
    std::array<QAction*, 2> saveAs{};
    std::array<QAction*, 2> saveToTracks{};
    std::array<QAction*, 2> print{};
    std::array<QAction*, 2> exportFile{};
    std::array<QAction*, 2> copyPanel{}; // copies that panel to the other
    std::array<QAction*, 2> copyText{};  // puts the panel's printout on the clipboard
    std::array<QAction*, 2> pasteText{}; // reads the clipboard's setup into the panel
    std::array<QAction*, 2> history{};   // the revisions of the panel's file
    QAction* toMain = nullptr;
    QAction* toOther = nullptr;
    QAction* printComparison = nullptr;
    QAction* exportComparison = nullptr;
    QAction* gameFolders = nullptr;  // opens the Game Folders dialog
    QAction* garage = nullptr;       // shows every setup of every track
    QAction* gearing = nullptr;      // shows what both panels' gears do
    QAction* exit = nullptr;         // ends the program at once
    QAction* closeAndExit = nullptr; // closes this window first, then ends the program
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* help = nullptr;
    QAction* about = nullptr;
};

} // namespace editor
