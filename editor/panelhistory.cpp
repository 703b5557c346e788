// The panel's part in the history of setups: a revision shown as a setup with no file.
#include "editor/panel.h"

#include <QComboBox>

namespace editor {

void Panel::showSetup(const setup::SettingRecord& record, const QString& name)
{
    m_document.showRecord(record);
    m_place.selectFile(-1);
    m_fileBox->setCurrentIndex(-1);
    m_setupName = name;
    m_fileBox->setPlaceholderText(name);
    m_fileBox->setToolTip(name); // the box may be too narrow for all of it
    Q_EMIT changed();
}

} // namespace editor
