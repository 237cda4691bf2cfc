// Every caption and message of the windows beside the main one, each written once.
//
// The texts are kept in UTF-8 in one table of Texts.cpp, a row of a Text and its words, as the
// sources are, and given out in Windows-1251, the program's text, converted the first time one
// is asked for.
#pragma once

#include <string>

namespace texts {

enum class Text {
    // The record menu, wherever a record leaves a window.
    Copy,
    CopyLine,
    Save,
    Print,
    ExportPdf,
    // The dialogs and files of a record.
    SaveDialogTitle,
    ExportPdfDialogTitle,
    TextFilter,
    HtmlFilter,
    PdfFilter,
    // The main window's further items.
    AddToCollection,
    ShowCollection,
    Examples,
    WhatItMeans,
    SelfCheck,
    Help,
    Reference,
    // What the records are called.
    SaveConsultation,
    TrainingProblems,
    Collection,
    SaveCollection,
    CopyArticle,
    ReferenceParameters,
    ReferencePrinciples,
    ReferenceParametersFile,
    ReferencePrinciplesFile,
    // A search's outcome in a status line: "Найдено: 3 из 39".
    NothingFound,
    Found,
    FoundOf,
    // The result list's reverse contradiction.
    ReverseContradiction,
    VariantReadings,
    // The search for a parameter by the words of a problem.
    FindParameter,
    ReferenceSeparation,
    ReferenceSeparationFile,
    // The reference's page of both and its history.
    ReferenceBoth,
    ReferenceBothFile,
    GoBack,
    GoForward,
    // The consultation's record with each principle's examples (an item switched on and off).
    WithExamples,
    // The size of a further window's text.
    ZoomIn,
    ZoomOut,
    ZoomNormal,
    // Not a text: how many there are. A text added goes above it and gets its row in the table.
    Count,
};

// The text in Windows-1251.
const std::string& text(Text id);

} // namespace texts
