/*
 * A plain QDialog that hands its parent straight to Qt.
 */
#pragma once
#include <QDialog>

class TvxFmCfg : public QDialog {
    Q_OBJECT
public:
    explicit TvxFmCfg(QWidget* parent = nullptr) : QDialog(parent) {}
};
