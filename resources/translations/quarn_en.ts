<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QObject</name>
    <message>
        <source>QUARN EXIT</source>
        <translation>Exit QUARN</translation>
    </message>
    <message>
        <source>Do you want to delete game?</source>
        <translation>Do you want to delete this game?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Do you want to exit TIRN7?</source>
        <translation>Do you want to exit QUARN?</translation>
    </message>
</context>
<context>
    <name>QGameLibrary</name>
    <message>
        <source>%1year %2month %3day</source>
        <translation>%2/%3/%1</translation>
    </message>
</context>
<context>
    <name>NotiListNotiItemWidget</name>
    <message>
        <source>%1 person in addition to %2 has subscribed to you.</source>
        <translation>%2 and %1 others have subscribed to you.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 writes a comment to your feed.</source>
        <translation>%2 and %1 others commented on your feed.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 likes your feed.</source>
        <translation>%2 and %1 others like your feed.</translation>
    </message>
    <message>
        <source>%1 person in addition to %2 has shared your feed in own timeline.</source>
        <translation>%2 and %1 others shared your feed on their timelines.</translation>
    </message>
    <message>
        <source>%1 writes a comment to your feed.</source>
        <translation>%1 commented on your feed.</translation>
    </message>
    <message>
        <source>%1 has shared your feed in own timeline.</source>
        <translation>%1 shared your feed on their timeline.</translation>
    </message>
</context>
<context>
    <name>ConfigPageNotification</name>
    <message>
        <source>Sound when noti</source>
        <translation>Play a sound with notifications</translation>
    </message>
</context>
<context>
    <name>ConfigPageGeneral</name>
    <message>
        <source>Launch Tirn7 when system starts</source>
        <translation>Start QUARN when the computer starts</translation>
    </message>
    <message>
        <source>select language for TIRN7</source>
        <translation>Choose the language of QUARN</translation>
    </message>
</context>
<context>
    <name>configDownFolderDialog</name>
    <message>
        <source>You can install Tirn7 contents in selected directory.</source>
        <translation>QUARN installs games in the folders chosen here.</translation>
    </message>
</context>
</TS>
