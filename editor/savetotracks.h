#pragma once

#include "platform/status.h"

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace editor {

class Panel;

// Save to Tracks of panel `from`: asks in dlgSaveToTracks for tracks and a file name, then writes
// the panel's setup into the folder of each track checked, asking before it replaces a file
// ("Replace", "Skip", "Replace All" or Cancel, which stops before the next file). An existing name
// matches in any letter case and keeps its spelling. Afterwards both panels list their tracks and
// the files of the tracks written to again; what could not be written, or was left when
// cancelled, is said in one message. The number of tracks written to.
int saveToTracks(QWidget* window, const std::array<Panel*, 2>& panels, int from);

// A setup that Save to Tracks writes.
struct TrackCopy
{
    QString title;      // of the dialog: "Save 1 to Tracks"
    QString what;       // "the setup of panel 1"
    QString gameFolder; // whose tracks are offered
    QString fileName;   // offered in the dialog
    std::function<platform::Status(const QString& target)> writeTo;
};

// Save to Tracks of `copy`, as above: both panels list what was written. The number of tracks
// written to.
int copyToTracks(QWidget* window, const std::array<Panel*, 2>& panels, const TrackCopy& copy);

} // namespace editor
