#include "qt/transcript_view.h"

#include <cmath>

#include <QAbstractTextDocumentLayout>
#include <QMetaObject>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "platform/elements.h"
#include "qt/qt_convert.h"

namespace sob::qt {

TranscriptBinding::TranscriptBinding(const RichEdit& model, QTextEdit* widget)
    : model_(model), widget_(widget), control_(model, widget, QPalette::Base) {
    widget_->setReadOnly(true);
    widget_->setUndoRedoEnabled(false);
    widget_->setAcceptRichText(false);
    widget_->setLineWrapMode(QTextEdit::WidgetWidth);
    widget_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widget_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    widget_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The selection stays visible when the view loses the focus.
    QPalette palette = widget_->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    widget_->setPalette(palette);
}

void TranscriptBinding::sync() {
    const bool resized = !first_ && (widget_->width() != model_.bounds.width ||
                                     widget_->height() != model_.bounds.height);
    const ScrollAnchor anchor = resized ? scrollAnchor() : ScrollAnchor{};
    control_.sync();
    if (resized) {
        // Once now, and once more when the view has laid out the text anew
        // (which it finishes from the event loop).
        scrollTo(anchor);
        QMetaObject::invokeMethod(
            widget_, [this, anchor] { scrollTo(anchor); }, Qt::QueuedConnection);
    }
    // The pointer belongs to the viewport, where the text is.
    if (widget_->viewport()->cursor().shape() != widget_->cursor().shape())
        widget_->viewport()->setCursor(widget_->cursor());
    if (!first_ && model_.revision() == revision_ && model_.centred == centred_) return;
    const auto& lines = model_.lines();
    const std::uint64_t changes = model_.revision() - revision_;
    const bool onlyAppended = !first_ && model_.centred == centred_ && lines.size() >= lines_ &&
                              lines.size() - lines_ == changes;
    centred_ = model_.centred;
    if (onlyAppended)
        appendFrom(lines_);
    else
        rebuild();
    revision_ = model_.revision();
    lines_ = lines.size();
    first_ = false;
}

void TranscriptBinding::rebuild() {
    ++rebuilds_;
    widget_->document()->clear();
    appendFrom(0);
}

void TranscriptBinding::appendFrom(std::size_t first) {
    const auto& lines = model_.lines();
    if (first >= lines.size()) return;
    for (std::size_t i = first; i < lines.size(); ++i) appendLine(lines[i], i == 0);
    scrollToEnd();
}

void TranscriptBinding::appendLine(const StyledLine& line, bool firstBlock) {
    QTextCursor cursor(widget_->document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    QTextCharFormat format;
    format.setForeground(toQColor(line.style.color, widget_->palette()));
    format.setFont(toQFont(line.style), QTextCharFormat::FontPropertiesAll);
    if (firstBlock) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(format);
    } else {
        cursor.insertBlock(block, format);
    }
    cursor.insertText(fromProgramText(line.text), format);
}

TranscriptBinding::ScrollAnchor TranscriptBinding::scrollAnchor() const {
    // At the end while the last line is in sight (the view that follows
    // new lines keeps the last one just visible, not always at the bar's end).
    QTextDocument* document = widget_->document();
    const QAbstractTextDocumentLayout* layout = document->documentLayout();
    const int top = widget_->verticalScrollBar()->value();
    const int bottom = top + widget_->viewport()->height();
    const QTextBlock last = document->lastBlock();
    if (layout->blockBoundingRect(last).top() < bottom) return {true, 0};
    // The first row at least partly in sight: its first character.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QRectF rect = layout->blockBoundingRect(block);
        if (rect.bottom() <= top) continue;
        const QTextLayout* rows = block.layout();
        for (int i = 0; i < rows->lineCount(); ++i) {
            const QTextLine row = rows->lineAt(i);
            if (rect.top() + row.y() + row.height() > top)
                return {false, block.position() + row.textStart()};
        }
        return {false, block.position()};
    }
    return {true, 0};
}

void TranscriptBinding::scrollTo(const ScrollAnchor& anchor) {
    QScrollBar* bar = widget_->verticalScrollBar();
    if (anchor.atEnd) {
        bar->setValue(bar->maximum());
        return;
    }
    QTextDocument* document = widget_->document();
    const QTextBlock block = document->findBlock(anchor.firstShown);
    if (!block.isValid()) return;
    // The top of the row that holds the character, in the new wrapping.
    const QTextLine row = block.layout()->lineForTextPosition(anchor.firstShown - block.position());
    const qreal top =
        document->documentLayout()->blockBoundingRect(block).top() + (row.isValid() ? row.y() : 0);
    bar->setValue(static_cast<int>(std::ceil(top)));
}

void TranscriptBinding::scrollToEnd() {
    // Keep the newest line in sight, unless the user is selecting text.
    QTextCursor cursor = widget_->textCursor();
    if (cursor.hasSelection()) return;
    cursor.movePosition(QTextCursor::End);
    widget_->setTextCursor(cursor);
    widget_->ensureCursorVisible();
}

}  // namespace sob::qt
