/*
 * A font dialog with three columns for family, style and size, each a line above a list, plus a
 * sample label and OK and Cancel buttons. The lists and lines keep each other in step through
 * signal connections, and every change redraws the sample from chosen(). The caller reads the
 * result with chosen(base), which takes only name, style and size from the widgets. In size-8-only
 * mode the size list holds 8 alone and the size line is read-only.
 */
#include "qt/font_chooser.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "qt/qt_convert.h"

namespace sob::qt {

namespace {

// The four styles, in the order the list shows them.
constexpr int styleValues[] = {FontStyle::Regular, FontStyle::Italic, FontStyle::Bold,
                               FontStyle::Bold | FontStyle::Italic};
// Parallel to styleValues: entry i names styleValues[i], and the list rows follow the same order.
const char* const styleNames[] = {"Обычный", "Курсив", "Полужирный", "Полужирный курсив"};
// The sizes the list offers; any other size from 1 to 999 can still be typed.
constexpr int sizeValues[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// MatchFixedString compares the whole text without regard to case. With no match the selection is
// cleared, but the current item is left as it was.
void selectText(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchFixedString);
    if (found.isEmpty()) {
        list->clearSelection();
        return;
    }
    list->setCurrentItem(found.front());
    list->scrollToItem(found.front(), QAbstractItemView::PositionAtTop);
}

}  // namespace

FontChooser::FontChooser(const Font& initial, bool onlySize8, QWidget* parent)
    : QDialog(parent), onlySize8_(onlySize8) {
    setWindowTitle(QString::fromUtf8("Шрифт"));
    setObjectName("sob_font_dialog");

    familyEdit_ = new QLineEdit(this);
    families_ = new QListWidget(this);
    QStringList names = distinctFamilies(QFontDatabase::families());
    const QString initialName = fromProgramText(initial.name);
    // A font the desktop lacks ("MS Sans Serif") is still offered under its
    // own name, so that confirming without a change keeps it.
    if (!initialName.isEmpty() && !names.contains(initialName, Qt::CaseInsensitive))
        names << initialName;
    names.sort(Qt::CaseInsensitive);
    families_->addItems(names);

    styles_ = new QListWidget(this);
    for (const char* name : styleNames) styles_->addItem(QString::fromUtf8(name));

    sizeEdit_ = new QLineEdit(this);
    // The validator keeps the size line to whole numbers from 1 to 999.
    sizeEdit_->setValidator(new QIntValidator(1, 999, sizeEdit_));
    sizes_ = new QListWidget(this);
    if (onlySize8_) {
        sizes_->addItem("8");
        sizeEdit_->setReadOnly(true);
    } else {
        for (int size : sizeValues) sizes_->addItem(QString::number(size));
    }

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromUtf8("Шрифт:"), this), 0, 0);
    grid->addWidget(new QLabel(QString::fromUtf8("Начертание:"), this), 0, 1);
    grid->addWidget(new QLabel(QString::fromUtf8("Размер:"), this), 0, 2);
    grid->addWidget(familyEdit_, 1, 0);
    auto* styleEdit = new QLineEdit(this);
    styleEdit->setReadOnly(true);
    grid->addWidget(styleEdit, 1, 1);
    grid->addWidget(sizeEdit_, 1, 2);
    grid->addWidget(families_, 2, 0);
    grid->addWidget(styles_, 2, 1);
    grid->addWidget(sizes_, 2, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    auto* sampleBox = new QGroupBox(QString::fromUtf8("Образец"), this);
    sample_ = new QLabel(QString::fromUtf8("АаБбВвЯя AaBbYyZz"), sampleBox);
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setMinimumHeight(60);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);

    connect(familyEdit_, &QLineEdit::textEdited, this, &FontChooser::familyTyped);
    connect(families_, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        // The family line is not written back while it has the focus, which would replace the
        // user's typed prefix with the full name familyTyped picked.
        if (familyEdit_->text() != name && !familyEdit_->hasFocus()) familyEdit_->setText(name);
        updateSample();
    });
    connect(styles_, &QListWidget::currentTextChanged, this,
            [this, styleEdit](const QString& name) {
                styleEdit->setText(name);
                updateSample();
            });
    connect(sizes_, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (sizeEdit_->text() != size) sizeEdit_->setText(size);
        updateSample();
    });
    connect(sizeEdit_, &QLineEdit::textEdited, this, [this](const QString& size) {
        // Typing a size selects the same entry in the list, or clears the selection for a size the
        // list lacks.
        selectText(sizes_, size);
        updateSample();
    });

    familyEdit_->setText(initialName);
    selectText(families_, initialName);
    int styleRow = 0;
    // Underline and strike-out bits are masked off; if no entry matches, row 0, the regular style,
    // stays.
    const int wanted = initial.style & (FontStyle::Bold | FontStyle::Italic);
    for (int i = 0; i < 4; ++i)
        if (styleValues[i] == wanted) styleRow = i;
    styles_->setCurrentRow(styleRow);
    const QString size = QString::number(onlySize8_ ? 8 : initial.size);
    sizeEdit_->setText(size);
    selectText(sizes_, size);
    updateSample();
    resize(460, 360);
}

void FontChooser::familyTyped(const QString& text) {
    // Typing a name selects the first font that begins with it.
    for (int i = 0; i < families_->count(); ++i) {
        // The prefix match ignores case. An empty text matches the first font; with no match, the
        // list stays as it was.
        if (families_->item(i)->text().startsWith(text, Qt::CaseInsensitive)) {
            families_->setCurrentRow(i);
            families_->scrollToItem(families_->item(i), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

Font FontChooser::chosen(const Font& base) const {
    Font font = base;
    if (QListWidgetItem* item = families_->currentItem()) font.name = toProgramText(item->text());
    const int row = styles_->currentRow();
    // Row -1, meaning no current row, gives the regular style.
    const int style = row >= 0 && row < 4 ? styleValues[row] : FontStyle::Regular;
    font.style = style;  // no underline, no strike-out
    bool number = false;
    const int size = sizeEdit_->text().toInt(&number);
    // Example: a size line reading "" or "0" keeps base.size; in size-8-only mode the size is
    // always 8.
    font.size = onlySize8_ ? 8 : (number && size > 0 ? size : base.size);
    return font;
}

void FontChooser::updateSample() {
    // A default-constructed Font supplies everything the dialog does not set, including the
    // fallback size.
    const Font font = chosen(Font{});
    sample_->setFont(toQFont(font));
}

QStringList distinctFamilies(const QStringList& families) {
    QStringList names;
    for (QString name : families) {
        // A foundry is written after the family in square brackets.
        if (name.endsWith(']')) {
            // Example: "Nimbus Sans [urw]" is cut at " [" to "Nimbus Sans". A name that begins
            // with " [" has open 0 and is left whole.
            const qsizetype open = name.lastIndexOf(" [");
            if (open > 0) name.truncate(open);
        }
        // The first spelling wins: later names that differ only in case are dropped.
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    }
    return names;
}

}  // namespace sob::qt
