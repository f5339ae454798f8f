<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AutoUpdateDialog</name>
    <message>
        <source>Client Update...</source>
        <translation>Updating QUARN...</translation>
    </message>
</context>
<context>
    <name>DialogStyle</name>
    <message>
        <source>Arial</source>
        <translation>Arial</translation>
    </message>
</context>
<context>
    <name>hvzu_auto</name>
    <message>
        <source>Network Error</source>
        <translation>Network Error</translation>
    </message>
    <message>
        <source>Failed to connect. Check the network connection.</source>
        <translation>Failed to connect. Check the network connection.</translation>
    </message>
    <message>
        <source>QUARN</source>
        <translation>QUARN</translation>
    </message>
    <message>
        <source>An error occurred while updating.</source>
        <translation>An error occurred while updating.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>The update could not be verified, so it was not installed. Please try again later.</source>
        <translation>The update could not be verified, so it was not installed. Please try again later.</translation>
    </message>
    <message>
        <source>There is not enough free space on the disk for the update. Free up some space and try again.</source>
        <translation>There is not enough free space on the disk for the update. Free up some space and try again.</translation>
    </message>
</context>
</TS>
