#include "platform/gui/filedialog.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTreeView>

#include <algorithm>

namespace platform {
namespace {

// Longer names are cut short rather than widen the dialog.
constexpr int NameCharacters = 40;

struct Answers
{
    bool on = false;
    QStringList answers;
    FileDialogOptions last;
};

Answers& answers()
{
    static Answers a;
    return a;
}

// The columns of Qt's own dialog, widened to what they show: it opens them too narrow for
// "128 bytes" and a date. The dialog grows with them, as far as its screen allows.
void widenColumns(QFileDialog* dialog, QTreeView* view)
{
    QHeaderView* header = view->header();
    const QAbstractItemView* asList = view; // where measuring a column is public
    const int widestName = view->fontMetrics().averageCharWidth() * NameCharacters;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int needed = std::max(asList->sizeHintForColumn(c), header->sectionSizeHint(c));
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, c == 0 ? std::min(needed, widestName) : needed);
    }
    const int missing = header->length() - view->viewport()->width();
    if (missing <= 0)
        return;
    const QRect screen = dialog->screen()->availableGeometry();
    const int width = std::min(dialog->width() + missing, screen.width());
    if (width > dialog->width())
        dialog->resize(width, dialog->height());
}

void fitColumns(QFileDialog* dialog)
{
    auto* view = dialog->findChild<QTreeView*>();
    if (!view || !view->model())
        return; // the desktop's own dialog, which sizes itself
    auto widen = [dialog, view] { widenColumns(dialog, view); };
    QAbstractItemModel* model = view->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, dialog, widen, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::dataChanged, dialog, widen, Qt::QueuedConnection);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, dialog, widen,
                     Qt::QueuedConnection);
}

// A test's answer to a dialog opened with `options`, when tests answer them.
bool answered(const FileDialogOptions& options, QString& answer)
{
    answers().last = options;
    if (!answers().on)
        return false;
    answer = answers().answers.isEmpty() ? QString() : answers().answers.takeFirst();
    return true;
}

} // namespace

QString suffixOfFilter(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    const auto match = pattern.match(filter);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString getOpenFileName(QWidget* parent, const FileDialogOptions& options)
{
    QString answer;
    if (answered(options, answer))
        return answer;
    return QFileDialog::getOpenFileName(parent, options.title, options.folder, options.filter);
}

QString getExistingFolder(QWidget* parent, const QString& title, const QString& folder)
{
    QString answer;
    if (answered({title, folder}, answer))
        return answer;
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

QString getSaveFileName(QWidget* parent, const FileDialogOptions& options)
{
    QString answer;
    if (answered(options, answer))
        return answer;
    const std::unique_ptr<QFileDialog> dialog = filedialog::makeSaveDialog(parent, options);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().constFirst();
}

namespace filedialog {

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const FileDialogOptions& options)
{
    auto dialog =
        std::make_unique<QFileDialog>(parent, options.title, options.folder, options.filter);
    QFileDialog* d = dialog.get();
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setFileMode(QFileDialog::AnyFile);
    d->setDefaultSuffix(options.suffix);
    if (!options.name.isEmpty())
        d->selectFile(options.name);
    // A name typed without a suffix takes the suffix of the file type chosen.
    QObject::connect(d, &QFileDialog::filterSelected, d, [d](const QString& f) {
        const QString suffix = suffixOfFilter(f);
        if (!suffix.isEmpty())
            d->setDefaultSuffix(suffix);
    });
    fitColumns(d);
    return dialog;
}

void setNextAnswers(const QStringList& next)
{
    answers().on = true;
    answers().answers = next;
}

FileDialogOptions lastOptions()
{
    return answers().last;
}

} // namespace filedialog
} // namespace platform
