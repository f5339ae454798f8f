<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>AddFriendDialog</name>
    <message>
        <source>GAME FRIEND</source>
        <translation>게임 친구</translation>
    </message>
    <message>
        <source>MEMBERS SEARCH</source>
        <translation>회원 검색</translation>
    </message>
    <message>
        <source>ADD FRIENDS</source>
        <translation>친구 추가</translation>
    </message>
</context>
<context>
    <name>AddFriendRequest</name>
    <message>
        <source>Add selected member as a friend?</source>
        <translation>선택한 회원을 친구로 추가하시겠습니까?</translation>
    </message>
    <message>
        <source>Add friend confirm</source>
        <translation>친구 추가 확인</translation>
    </message>
    <message>
        <source>You exceeded the maxiumn number of friends.</source>
        <translation>친구 수가 최대 인원을 넘었습니다.</translation>
    </message>
    <message>
        <source>Max friend confirm</source>
        <translation>최대 친구 수 확인</translation>
    </message>
    <message>
        <source>Target member is exceeded the maxiumn number of friends.</source>
        <translation>상대 회원의 친구 수가 최대 인원을 넘었습니다.</translation>
    </message>
</context>
<context>
    <name>GameTabDlg</name>
    <message>
        <source>Become a member to play with and friends.</source>
        <translation>함께 게임한 회원과 친구가 되어 보세요.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendRecommandWidget</name>
    <message>
        <source>VIEW RECOMMEND</source>
        <translation>추천 친구 보기</translation>
    </message>
    <message>
        <source>RECOMMEND</source>
        <translation>추천 친구</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendRequestRow</name>
    <message>
        <source>ADD</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>REQUEST</source>
        <translation>요청함</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendSearchTree</name>
    <message>
        <source>Send Message</source>
        <translation>메시지 보내기</translation>
    </message>
    <message>
        <source>View Timeline</source>
        <translation>타임라인 보기</translation>
    </message>
    <message>
        <source>Block Friend</source>
        <translation>친구 차단</translation>
    </message>
    <message>
        <source>Remove Friend</source>
        <translation>친구 삭제</translation>
    </message>
    <message>
        <source>Remove?</source>
        <translation>삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Friend remove confirm</source>
        <translation>친구 삭제 확인</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::FriendSearchWidget</name>
    <message>
        <source>SEARCH RESULTS</source>
        <translation>검색 결과</translation>
    </message>
    <message>
        <source>No friends in search of a nickname.</source>
        <translation>검색한 닉네임의 친구가 없습니다.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>닉네임을 다시 입력해 주세요.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::InviteChat</name>
    <message>
        <source>Select All</source>
        <translation>전체 선택</translation>
    </message>
    <message>
        <source>CREATING CHAT</source>
        <translation>채팅 만들기</translation>
    </message>
    <message>
        <source>MAKE</source>
        <translation>만들기</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>모두 삭제</translation>
    </message>
    <message>
        <source>Deselect</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>Select user!.</source>
        <translation>대화할 친구를 선택해 주세요.</translation>
    </message>
    <message>
        <source>no select</source>
        <translation>선택 없음</translation>
    </message>
    <message>
        <source>Select a Friend you want to add to the chat.</source>
        <translation>채팅에 초대할 친구를 선택하세요.</translation>
    </message>
    <message>
        <source>No friends yet.</source>
        <translation>아직 친구가 없습니다.</translation>
    </message>
    <message>
        <source>Please check the recommended friends.</source>
        <translation>추천 친구를 확인해 보세요.</translation>
    </message>
    <message>
        <source>There are currently no login friends.</source>
        <translation>지금 접속한 친구가 없습니다.</translation>
    </message>
    <message>
        <source>ONLINE FRIENDS</source>
        <translation>접속 중인 친구</translation>
    </message>
    <message>
        <source>SEARCH RESULTS</source>
        <translation>검색 결과</translation>
    </message>
    <message>
        <source>No friends in search of a nickname.</source>
        <translation>검색한 닉네임의 친구가 없습니다.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>닉네임을 다시 입력해 주세요.</translation>
    </message>
</context>
<context>
    <name>HV::MessengerUI::InviteChatTree</name>
    <message>
        <source>No NickName</source>
        <translation>닉네임 없음</translation>
    </message>
</context>
<context>
    <name>MemberTabDlg</name>
    <message>
        <source>show more result</source>
        <translation>결과 더 보기</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>Two or more letters enter a nickname.</source>
        <translation>닉네임을 두 글자 이상 입력하세요.</translation>
    </message>
    <message>
        <source>Search for friends and add your friends to nickname.</source>
        <translation>닉네임으로 회원을 찾아 친구로 추가하세요.</translation>
    </message>
    <message>
        <source>Corresponding to your search Nickname no QUARN Member.</source>
        <translation>검색한 닉네임의 QUARN 회원이 없습니다.</translation>
    </message>
    <message>
        <source>Only members QUARN are searched..</source>
        <translation>QUARN 회원만 검색됩니다.</translation>
    </message>
    <message>
        <source>Please re-enter Nickname.</source>
        <translation>닉네임을 다시 입력해 주세요.</translation>
    </message>
    <message>
        <source>SEARCH RESULTS</source>
        <translation>검색 결과</translation>
    </message>
</context>
</TS>
