#pragma once

#include <QString>
#include <functional>

// Every message of the program: a modal box with the text, one OK button and
// no icon, titled with the application's name.
void ShowMessage(const QString& text);

// Replaces the box (tests record the texts); an empty function restores it.
void setMessageHandler(std::function<void(const QString&)> handler);
