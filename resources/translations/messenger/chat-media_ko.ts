<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>EmoticonDlg</name>
    <message>
        <source>EMOTICON</source>
        <translation>이모티콘</translation>
    </message>
</context>
<context>
    <name>CMacroViewDlg</name>
    <message>
        <source>SHORT SELECTION</source>
        <translation>상용구 선택</translation>
    </message>
</context>
<context>
    <name>QScreenShotPreviewDlg</name>
    <message>
        <source>ORIGINAL</source>
        <translation>원본 크기</translation>
    </message>
    <message>
        <source>FIT TO SCREEN</source>
        <translation>화면에 맞춤</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>SEND</source>
        <translation>보내기</translation>
    </message>
    <message>
        <source>TRANSFER IMAGES OF %1</source>
        <translation>%1 님의 이미지</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>파일 저장</translation>
    </message>
    <message>
        <source>The picture could not be saved.</source>
        <translation>이미지를 저장하지 못했습니다.</translation>
    </message>
</context>
</TS>
