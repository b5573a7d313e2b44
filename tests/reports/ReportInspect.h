/*
 * Helpers that read a prepared report page: they pick out the page's text boxes in item order,
 * then return their texts, the first box with an exact text, or the texts starting with a prefix.
 * The pointers returned point into the page's items, so they stay usable only as long as the page
 * does.
 */
#pragma once

#include "reports/ReportDocument.h"

#include <QStringList>

// Reading prepared pages in tests.
namespace inspect {

inline QList<const rtb::TextBox*> textBoxes(const rtb::ReportPage& page) {
    QList<const rtb::TextBox*> boxes;
    for (const rtb::Primitive& item : page.items) {
        if (const auto* box = std::get_if<rtb::TextBox>(&item))
            boxes.append(box);
    }
    return boxes;
}

inline QStringList texts(const rtb::ReportPage& page) {
    QStringList result;
    for (const rtb::TextBox* box : textBoxes(page))
        result.append(box->text());
    return result;
}

inline const rtb::TextBox* findText(const rtb::ReportPage& page, const QString& text) {
    for (const rtb::TextBox* box : textBoxes(page)) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

inline QStringList textsStartingWith(const rtb::ReportPage& page, const QString& prefix) {
    QStringList result;
    for (const QString& text : texts(page)) {
        if (text.startsWith(prefix))
            result.append(text);
    }
    return result;
}

} // namespace inspect
