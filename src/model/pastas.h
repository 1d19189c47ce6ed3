#pragma once
#include <QString>

// "The program's folder": where the program keeps the files it writes (Conf.kiv, help
// pages, the stylesheet). VEXMAR_HOME overrides the user's application data folder.
// Created when missing; always ends with one '/'.
QString PastaDoPrograma();
