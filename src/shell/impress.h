/*
 * A plain dialog with no controls of its own.
 */
#pragma once
#include <QDialog>

class TvxFmImpress : public QDialog {
    Q_OBJECT
public:
    explicit TvxFmImpress(QWidget* parent = nullptr) : QDialog(parent) {}
};
