#pragma once

// Registers what the main window's report entries open: "MenuItem5" the stock report,
// "MenuItem6" the customers report, "MenuItem7" the orders report, "MenuItem3" the design
// launcher. Called once at start-up.
void registerReportOpeners();
