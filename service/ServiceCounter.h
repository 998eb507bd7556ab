#pragma once

#include "CounterPanel.h"

#include <QPointer>

class DataModel;
class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The processing-service counter on the main window: customer and crop inputs, the operation and
// quantity buttons, the lines grid with its total, the payment keys and the delivery board.
class ServiceCounter : public CounterPanel
{
    Q_OBJECT
public:
    ServiceCounter(QWidget* mainWindow, DataModel& model);

    void buildOperationButtons() override;
    void finishCreate() override;
    void layoutForScreen(int screenWidth) override;

public slots:
    void TeslimatTakviminiYenile();
    void labelTemplateButtons();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sizeGridColumns();
    QWidget* buildOperationsColumn();
    QWidget* buildCentre();
    QWidget* buildQuantityColumn();
    QWidget* buildBoard();
    void buildHiddenMailboxes();

    QWidget* m_mainWindow;
    DataModel& m_model;
    QWidget* m_operations = nullptr; // ButtonGroup1
    QVBoxLayout* m_operationsLayout = nullptr;
    QButtonGroup* m_operationButtons = nullptr;
};

// Makes the main window host this counter.
void registerServiceCounter();
