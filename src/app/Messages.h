#pragma once

#include <QString>
#include <functional>

// Every message of the program: a modal box with the text, one OK button and
// no icon, titled with the application's name.
void ShowMessage(const QString& text);

// Replaces the box (tests record the texts); an empty function restores it.
void setMessageHandler(std::function<void(const QString&)> handler);

// The system is ending the program, and no one may be there to close a box:
// a box that is open closes, and its text and every message from now on go
// to standard error.
void SendMessagesToStandardError();
