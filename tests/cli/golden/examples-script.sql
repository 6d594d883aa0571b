-- Data this script destroys or may lose: 2
--   rows dropped: [dbo].[LegacyNotes]: the table is dropped with its rows (the source has no such table)
--     batch 28 (line 118): drop table [dbo].[LegacyNotes]
--   copy may fail: [dbo].[Products].[Price]: converted to decimal(10, 2): values with more than 8 digits before the decimal point fail; decimals beyond 2 places are rounded
--     batch 66 (line 291): insert into [dbo].[Products] (

-- Guarded script: once a batch fails, the batches after it do nothing (set noexec on)
-- and the end rolls the open transaction back instead of committing it.
set xact_abort on
go

if object_id('tempdb..#DBVeltrixGuard') is not null drop table #DBVeltrixGuard
go

create table #DBVeltrixGuard ([Batch] int not null, [Line] int not null)
go

if (@@trancount = 0) begin transaction
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (4, 18)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (6, 25)
if exists (select * from #DBVeltrixGuard) set noexec on
go

use [shop]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (8, 32)
if exists (select * from #DBVeltrixGuard) set noexec on
go

setuser
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (10, 39)
if exists (select * from #DBVeltrixGuard) set noexec on
go


drop procedure [dbo].[GetCustomerOrders]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (12, 47)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop view [dbo].[vOrderSummary]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (14, 54)
if exists (select * from #DBVeltrixGuard) set noexec on
go


select 
  [CustomerID],
  [Name],
  [Email],
  [Region]
into [_TmpTable_1]
from [dbo].[Customers]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (16, 62)
if exists (select * from #DBVeltrixGuard) set noexec on
go

select 
  [ProductID],
  [Name],
  [Price],
  [Stock]
into [_TmpTable_4]
from [dbo].[Products]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (18, 75)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Orders]
  drop constraint [FK_Orders_Customers]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (20, 88)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Customers]
  drop constraint [PK_Customers]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (22, 96)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_unbindefault '[Customers].[Region]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (24, 104)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[Customers]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (26, 111)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[LegacyNotes]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (28, 118)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Products]
  drop constraint [PK_Products]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (30, 125)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [dbo].[Products]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (32, 133)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_addtype @typename = amount, @phystype = 'decimal(12, 2)', @nulltype = 'null', @owner = 'dbo'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (34, 140)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[Customers] (
  [CustomerID] int identity(1, 1) not null,
  [Name] [nvarchar](100) not null,
  [Email] [varchar](100) null,
  [Region] [varchar](10) null,
  [IsActive] [bit] not null
) on [PRIMARY]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (36, 147)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[OrderLines] (
  [OrderID] [int] not null,
  [ProductID] [int] not null,
  [Qty] [int] not null,
  [Amount] amount null
)
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (38, 160)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create table [dbo].[Products] (
  [ProductID] int identity(1, 1) not null,
  [Name] [nvarchar](80) not null,
  [Price] [decimal](10, 2) not null,
  [Stock] [int] null
) on [PRIMARY]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (40, 172)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create rule r_positive as @value >= 0
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (42, 184)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create default d_zero as 0
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (44, 191)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls ON
set quoted_identifier ON
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (46, 198)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create view dbo.vOrderSummary as
select c.Name, o.OrderID, o.OrderDate,
  (select sum(l.Amount) from dbo.OrderLines l where l.OrderID = o.OrderID) as Total
from dbo.Customers c join dbo.Orders o on o.CustomerID = c.CustomerID
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (48, 206)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls ON
set quoted_identifier ON
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (50, 216)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create procedure dbo.GetCustomerOrders @CustomerID int as
select OrderID, OrderDate from dbo.Orders where CustomerID = @CustomerID
order by OrderDate desc
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (52, 224)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Customers] with nocheck add
  constraint [DF_Customers_IsActive] default (1) for [IsActive]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (54, 233)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines] with nocheck add
  constraint [CK_OrderLines_Qty] check
([Qty] > 0)
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (56, 241)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set IDENTITY_INSERT [dbo].[Customers] ON
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (58, 250)
if exists (select * from #DBVeltrixGuard) set noexec on
go

insert into [dbo].[Customers] (
  [CustomerID],
  [Name],
  [Email],
  [Region]
)
select
  [CustomerID],
  [Name],
  [Email],
  [Region]
from _TmpTable_1
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (60, 257)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set IDENTITY_INSERT [dbo].[Customers] OFF
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (62, 275)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set IDENTITY_INSERT [dbo].[Products] ON
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (64, 282)
if exists (select * from #DBVeltrixGuard) set noexec on
go

-- Values this copy may lose:
--   [Price] [money] not null -> [decimal](10, 2) not null: values with more than 8 digits before the decimal point fail; decimals beyond 2 places are rounded
insert into [dbo].[Products] (
  [ProductID],
  [Name],
  [Price],
  [Stock]
)
select
  [ProductID],
  [Name],
  Convert([decimal](10, 2), [Price]),
  [Stock]
from _TmpTable_4
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (66, 289)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set IDENTITY_INSERT [dbo].[Products] OFF
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (68, 309)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindrule '[r_positive]', '[Products].[Stock]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (70, 316)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindefault '[dbo].[d_region]', '[Customers].[Region]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (72, 323)
if exists (select * from #DBVeltrixGuard) set noexec on
go

exec sp_bindefault '[dbo].[d_zero]', '[Products].[Stock]'
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (74, 330)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Customers] with nocheck add
  constraint [PK_Customers] primary key clustered
  (
    [CustomerID]
  )
on [PRIMARY]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (76, 337)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines] with nocheck add
  constraint [PK_OrderLines] primary key clustered
  (
    [OrderID],
    [ProductID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (78, 349)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Products] with nocheck add
  constraint [PK_Products] primary key clustered
  (
    [ProductID]
  )
on [PRIMARY]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (80, 361)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]  add
  constraint [FK_OrderLines_Orders] foreign key
  (
    [OrderID]
  ) references [dbo].[Orders] (
    [OrderID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (82, 373)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[OrderLines]  add
  constraint [FK_OrderLines_Products] foreign key
  (
    [ProductID]
  ) references [dbo].[Products] (
    [ProductID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (84, 386)
if exists (select * from #DBVeltrixGuard) set noexec on
go

alter table [dbo].[Orders]  add
  constraint [FK_Orders_Customers] foreign key
  (
    [CustomerID]
  ) references [dbo].[Customers] (
    [CustomerID]
  )
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (86, 399)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set ansi_nulls ON
set quoted_identifier ON
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (88, 412)
if exists (select * from #DBVeltrixGuard) set noexec on
go

create trigger tr_Orders_Insert on dbo.Orders for insert as
update o set OrderDate = getdate()
from dbo.Orders o join inserted i on i.OrderID = o.OrderID
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (90, 420)
if exists (select * from #DBVeltrixGuard) set noexec on
go

sp_addextendedproperty 
  @name = N'MS_Description',
  @value = N'People and firms that order from us',
  @level0type = N'USER', @level0name = N'dbo',
  @level1type = N'TABLE', @level1name = N'Customers',
  @level2type = NULL, @level2name = NULL
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (92, 429)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [_TmpTable_1]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (94, 441)
if exists (select * from #DBVeltrixGuard) set noexec on
go

drop table [_TmpTable_4]
go

if @@error <> 0 or @@trancount = 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (96, 448)
if exists (select * from #DBVeltrixGuard) set noexec on
go

while (@@trancount > 0) commit
go

if @@error <> 0 insert into #DBVeltrixGuard ([Batch], [Line]) values (98, 455)
if exists (select * from #DBVeltrixGuard) set noexec on
go

set noexec off
go

if exists (select * from #DBVeltrixGuard)
begin
  declare @batch int, @line int
  select @batch = [Batch], @line = [Line] from #DBVeltrixGuard
  while (@@trancount > 0) rollback
  raiserror ('Batch %d (line %d) failed: the batches after it did nothing and the open transaction is rolled back.', 16, 1, @batch, @line)
end
drop table #DBVeltrixGuard
set xact_abort off
go

