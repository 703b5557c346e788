#pragma once

#include "setup/game.h"

#include <QString>

class QWidget;

namespace editor {

// Says, in one message, that the game folder an editor was opened on does not exist or holds no
// track, so that an empty window is not left unexplained; says nothing when the folder holds
// tracks. `tracks` is how many the track box lists.
void reportGameFolder(QWidget* window, const setup::Game& game, const QString& folder, int tracks);

} // namespace editor
