#pragma once
#include <QFont>
#include <QString>
#include <QStringList>

// The font named as designed: the face asked for by name (fontconfig puts
// the closest installed face in its place) with a height in pixels, where a
// negative height gives the characters' height, as the form description
// stores it. An empty name or a zero height keeps that part of base.
QFont DesignedFont(const QFont& base, const QString& name, int height);
