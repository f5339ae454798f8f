#pragma once

#include "client/widgets/qpaintwidget.h"

class QScrollArea;

// Base of a settings page. The page lives in its own scroll view, which is what the dialog
// stacks. Any change of a control marks the page dirty, and the dialog saves only dirty pages;
// a page that needs a restart of the client for a saved change says so.
class ConfigDirtyChk : public QPaintWidget
{
    Q_OBJECT

public:
    // The scroll view is made with the parent and holds the page; without a parent the caller
    // owns the scroll view (and through it the page).
    explicit ConfigDirtyChk(QWidget* parent = nullptr);

    QScrollArea* scrollView() const { return m_scrollView; }
    bool isDirty() const { return m_dirty; }
    bool isRequireRestart() const { return m_requireRestart; }

    void setViewSize(int width, int height);

public slots:
    // Copies the controls into the page's settings section.
    virtual bool saveChange() = 0;
    // Copies the page's settings section into the controls.
    virtual void revertChange() = 0;
    virtual void updateData();

protected slots:
    void setDirty();
    void setRequireRestart();

private:
    QScrollArea* m_scrollView;
    bool m_dirty = false;
    bool m_requireRestart = false;
};
