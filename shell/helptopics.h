#pragma once

// The help topics of the windows and commands beyond the editors' boxes, each an anchor
// "topic-N" in every program's help document.
namespace shell::help {

inline constexpr int GameFolders = 101;
inline constexpr int OpeningSetups = 102;
inline constexpr int SaveToTracks = 103;
inline constexpr int Garage = 104;
inline constexpr int SetupsAsText = 105;
inline constexpr int UndoAndCopying = 106;
inline constexpr int Exports = 107;
inline constexpr int ShortcutKeys = 108;
inline constexpr int PadoStg = 109;

// Every one of them, for the tests that find them in the documents.
inline constexpr int All[] = {GameFolders,    OpeningSetups, SaveToTracks, Garage, SetupsAsText,
                              UndoAndCopying, Exports,       ShortcutKeys, PadoStg};

} // namespace shell::help
