#pragma once

#include <QString>

class QWidget;

namespace platform {

// The built-in help viewer: shows a help document (HTML compiled in as a Qt resource, for example
// ":/help/pado.html") at the anchor of a topic number, or at its contents for topic 0. One viewer
// window serves the whole program; it comes to the front at every call. A document that is not
// there is named in the viewer instead.
void showHelp(QWidget* owner, const QString& document, int topic = 0);

// The anchor a topic number has in a help document: "topic-14".
[[nodiscard]] QString helpAnchor(int topic);

} // namespace platform

namespace platform {

// Gives a control its help topic; F1 while it has the focus opens that topic.
void setHelpTopic(QWidget* control, int topic);

// F1 anywhere in `window` opens `document` at the topic of the focused control (or of its
// nearest parent with one), at the contents when none has a topic.
void installContextHelp(QWidget* window, const QString& document);
// The document F1 opens in the window of `widget`, or in the window it stands over; empty when
// none has one.
[[nodiscard]] QString helpDocumentOf(const QWidget* widget);
// A window or dialog of its own topic, over `owner`: F1 in it opens that topic of the owner's
// document, when it has one.
void installWindowHelp(QWidget* window, const QWidget* owner, int topic);

} // namespace platform
