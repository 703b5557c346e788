#pragma once

class QString;

namespace setup {

// How the start window offers a game: its button and its File menu item.
struct StartEntry
{
    const char* button;      // object name of the button
    const char* caption;     // the button's caption, with its access key
    const char* item;        // object name of the File menu item that shows the editor
    const char* itemCaption; // the item's caption: the editor program's name
    int helpTopic;           // F1 on the button
};

// What the shell knows of a game: how its folder is found and checked, and how it is offered.
struct GameInfo
{
    const char* key;           // in lower case: names the game's window, picture and tool option
    const char* name;          // the game's full name, for messages
    const char* exeName;       // a folder holding this file holds the game
    const char* iniKey;        // the key of the game folder in section [Paths]
    const char* defaultFolder; // written on a first run
    const char* objectSuffix;  // ends the object names of the game's rows: "txtFolder" + suffix
    // How many of the game's tracks hold a setup in `gameFolder`: the catalogue lives with the
    // game.
    int (*tracksWithSetups)(const QString& gameFolder);
    StartEntry start;
};

} // namespace setup
