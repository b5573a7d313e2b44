#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportFind.h"
#include "reports/TextMeasure.h"

#include <QDialog>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace rtb {

class ReportPageView;

// The modal preview of a prepared report: opens at 100 %, shows the pages one under another,
// and offers print, PDF and HTML export, zoom, page navigation and finding text.
class ReportPreview : public QDialog {
    Q_OBJECT

public:
    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const ReportDocument& document() const { return m_document; }
    ReportPageView* pageView() const { return m_view; }

public Q_SLOTS:
    void print();
    void exportPdf();
    void exportHtml();
    void findNext();

private:
    void buildToolBar();
    void setZoomFromBox(int index);
    void showZoom(double zoom);
    void showCurrentPage(int index);
    QString askFileName(const QString& caption, const QString& suffix, const QString& filter);
    void showError(const QString& message);

    ReportDocument m_document;
    TextMeasure m_measure;
    ReportPageView* m_view = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QLineEdit* m_findEdit = nullptr;
    QLabel* m_findStatus = nullptr;
    std::optional<TextMatch> m_match;
    QString m_matchText;
};

} // namespace rtb
