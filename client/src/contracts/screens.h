#pragma once

class Node;

/// @brief The four screens under "Canvas" and the switches between the login, menu and
/// game screens. The splash screen is never touched by a switch.
class Screens
{
public:
    /// Creates the screens as children of @p canvas, in drawing order.
    explicit Screens(Node *canvas);

    void LoadMenuScene();
    void LoadGameScene();
    void LoadLoginScene();

    Node *const Canvas;
    Node *const splashScreen;
    Node *const LoginScreen;
    Node *const MenuScreen;
    Node *const GameScreen;
};
